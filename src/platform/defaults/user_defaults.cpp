#include "platform/defaults/user_defaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSaveFile>

#include <cmath>
#include <map>
#include <memory>

namespace korvanta {

namespace {

// Each entry is stored as an object with one member whose name is the type,
// so that a reader tells a Boolean from a number and a string from data.
// Integers are kept as decimal text to keep all 64 bits; doubles that JSON
// cannot hold (infinities, NaN) are kept as text too.
constexpr auto boolTag = "bool";
constexpr auto integerTag = "integer";
constexpr auto doubleTag = "double";
constexpr auto stringTag = "string";
constexpr auto dataTag = "data";

QJsonValue encodeDouble(double value)
{
    if (std::isfinite(value))
        return value;
    if (std::isnan(value))
        return QStringLiteral("nan");
    return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
}

std::optional<double> decodeDouble(const QJsonValue& json)
{
    if (json.isDouble())
        return json.toDouble();
    const QString text = json.toString();
    if (text == QLatin1String("nan"))
        return std::nan("");
    if (text == QLatin1String("inf"))
        return INFINITY;
    if (text == QLatin1String("-inf"))
        return -INFINITY;
    return std::nullopt;
}

QJsonObject encode(const UserDefaults::Value& value)
{
    QJsonObject entry;
    std::visit(
        [&entry](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                entry.insert(QLatin1String(boolTag), v);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                entry.insert(QLatin1String(integerTag), QString::number(v));
            else if constexpr (std::is_same_v<T, double>)
                entry.insert(QLatin1String(doubleTag), encodeDouble(v));
            else if constexpr (std::is_same_v<T, QString>)
                entry.insert(QLatin1String(stringTag), v);
            else
                entry.insert(QLatin1String(dataTag), QString::fromLatin1(v.toBase64()));
        },
        value);
    return entry;
}

std::optional<UserDefaults::Value> decode(const QJsonValue& json)
{
    if (!json.isObject() || json.toObject().size() != 1)
        return std::nullopt;
    const QJsonObject entry = json.toObject();
    const QString tag = entry.begin().key();
    const QJsonValue content = entry.begin().value();
    if (tag == QLatin1String(boolTag) && content.isBool())
        return content.toBool();
    if (tag == QLatin1String(integerTag) && content.isString()) {
        bool ok = false;
        const qlonglong number = content.toString().toLongLong(&ok);
        if (ok)
            return std::int64_t{number};
        return std::nullopt;
    }
    if (tag == QLatin1String(doubleTag)) {
        if (auto number = decodeDouble(content))
            return *number;
        return std::nullopt;
    }
    if (tag == QLatin1String(stringTag) && content.isString())
        return content.toString();
    if (tag == QLatin1String(dataTag) && content.isString()) {
        auto decoded = QByteArray::fromBase64Encoding(content.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return *decoded;
    }
    return std::nullopt;
}

bool isUsableSuiteName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..") && name != QLatin1String(UserDefaults::standardDomain);
}

} // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults domain(QString::fromLatin1(standardDomain), defaultDirectory());
    return domain;
}

UserDefaults* UserDefaults::suite(const QString& name)
{
    if (!isUsableSuiteName(name))
        return nullptr;
    static QMutex registryMutex;
    static std::map<QString, std::unique_ptr<UserDefaults>> suites;
    QMutexLocker lock(&registryMutex);
    auto& entry = suites[name];
    if (!entry)
        entry = std::make_unique<UserDefaults>(name, defaultDirectory());
    return entry.get();
}

QString UserDefaults::defaultDirectory()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QLatin1String("/.config");
    return base + QLatin1String("/korvanta");
}

UserDefaults::UserDefaults(QString domain, QString directory)
    : m_domain(std::move(domain))
    , m_directory(std::move(directory))
{
    load();
}

QString UserDefaults::filePath() const
{
    return m_directory + QLatin1Char('/') + m_domain + QLatin1String(".json");
}

void UserDefaults::load()
{
    QFile file(filePath());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable for now (permissions): start empty, and never replace
        // a file whose content we have not seen.
        m_writable = false;
        m_lastWriteError = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    bool readable = error.error == QJsonParseError::NoError && document.isObject();
    QHash<QString, Value> values;
    if (readable) {
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end() && readable; ++it) {
            if (auto value = decode(it.value()))
                values.insert(it.key(), *value);
            else
                readable = false;
        }
    }
    if (readable) {
        m_values = std::move(values);
        return;
    }

    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = filePath() + QLatin1String(".unreadable-") + stamp;
    for (int n = 1; QFile::exists(target); ++n)
        target = filePath() + QLatin1String(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(filePath(), target)) {
        m_movedAsidePath = target;
    } else {
        m_writable = false;
        m_lastWriteError = QStringLiteral("The settings file %1 cannot be read and could not be moved aside.").arg(filePath());
    }
}

bool UserDefaults::save()
{
    if (!QDir().mkpath(m_directory)) {
        m_lastWriteError = QStringLiteral("The folder %1 cannot be created.").arg(m_directory);
        return false;
    }
    if (!m_writable) {
        m_lastWriteError = QStringLiteral("The settings file %1 cannot be read; it is left as it is.").arg(filePath());
        return false;
    }

    QJsonObject object;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        object.insert(it.key(), encode(it.value()));

    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastWriteError = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        m_lastWriteError = file.errorString();
        return false;
    }
    m_lastWriteError.clear();
    return true;
}

std::optional<UserDefaults::Value> UserDefaults::value(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

bool UserDefaults::contains(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.contains(key);
}

namespace {
template <typename T>
std::optional<T> as(const std::optional<UserDefaults::Value>& value)
{
    if (value && std::holds_alternative<T>(*value))
        return std::get<T>(*value);
    return std::nullopt;
}
} // namespace

std::optional<bool> UserDefaults::boolValue(const QString& key) const { return as<bool>(value(key)); }
std::optional<std::int64_t> UserDefaults::integerValue(const QString& key) const { return as<std::int64_t>(value(key)); }
std::optional<QString> UserDefaults::stringValue(const QString& key) const { return as<QString>(value(key)); }
std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const { return as<QByteArray>(value(key)); }

std::optional<double> UserDefaults::numberValue(const QString& key) const
{
    const auto stored = value(key);
    if (auto integer = as<std::int64_t>(stored))
        return static_cast<double>(*integer);
    return as<double>(stored);
}

bool UserDefaults::setValue(const QString& key, const Value& value)
{
    QMutexLocker lock(&m_mutex);
    m_values.insert(key, value);
    const bool saved = save();
    // A receiver reads the new value, so the domain must be unlocked first.
    lock.unlock();
    emit m_notifier.valueChanged(key);
    return saved;
}

bool UserDefaults::remove(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    if (!m_values.remove(key))
        return true;
    const bool saved = save();
    lock.unlock();
    emit m_notifier.valueChanged(key);
    return saved;
}

std::optional<QString> UserDefaults::movedAsidePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_movedAsidePath;
}

QString UserDefaults::lastWriteError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastWriteError;
}

} // namespace korvanta
