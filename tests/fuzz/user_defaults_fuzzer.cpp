// A defaults domain file holding any bytes: opened, every entry read, one
// value written and the domain opened again. Nothing the file held is lost
// or changed: its entries read back as they were, and a file that could not
// be read lies aside untouched.
#include "fuzz_input.h"
#include "platform/defaults/user_defaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>

namespace {

using korvanta::UserDefaults;

bool same(const std::optional<UserDefaults::Value>& a, const std::optional<UserDefaults::Value>& b)
{
    if (a && b && std::holds_alternative<double>(*a) && std::holds_alternative<double>(*b)
        && std::isnan(std::get<double>(*a)) && std::isnan(std::get<double>(*b)))
        return true;
    return a == b;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTemporaryDir directory;
    FUZZ_REQUIRE(directory.isValid());
    const QString domain = QStringLiteral("com.velmor.korvanta");
    {
        QFile file(directory.filePath(domain + QStringLiteral(".json")));
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The keys the file names, as its parser sees them.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QStringList keys = document.isObject() ? document.object().keys() : QStringList();
    const QString written = QStringLiteral("fuzz.written.v1");

    std::vector<std::optional<UserDefaults::Value>> before;
    {
        UserDefaults defaults(domain, directory.path());
        for (const QString& key : keys)
            before.push_back(defaults.value(key));
        if (const auto aside = defaults.movedAsidePath()) {
            FUZZ_REQUIRE(contents(*aside) == bytes);
            FUZZ_REQUIRE(defaults.setAside()->reason == UserDefaults::SetAsideReason::unreadable);
            for (const auto& value : before)
                FUZZ_REQUIRE(!value);
        } else {
            for (const auto& value : before)
                FUZZ_REQUIRE(value);
        }
        FUZZ_REQUIRE(defaults.setString(written, QStringLiteral("written")));
        FUZZ_REQUIRE(defaults.lastWriteError().isEmpty());
    }

    UserDefaults reopened(domain, directory.path());
    FUZZ_REQUIRE(!reopened.movedAsidePath());
    FUZZ_REQUIRE(reopened.stringValue(written) == QStringLiteral("written"));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] != written)
            FUZZ_REQUIRE(same(reopened.value(keys[i]), before[std::size_t(i)]));
    }
    return 0;
}
