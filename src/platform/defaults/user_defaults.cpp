#include "platform/defaults/user_defaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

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

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Replaces the file at `path` with `bytes` whole or not at all, readable by
// the user only; the system's reason when it cannot.
std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    const int file = ::mkstemp(temporary.data());
    if (file < 0)
        return systemReason(errno);
    const auto failed = [&](int error) {
        ::close(file);
        ::unlink(temporary.constData());
        return systemReason(error);
    };
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(errno);
        written += n;
    }
    if (::fsync(file) != 0)
        return failed(errno);
    if (::close(file) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemReason(error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemReason(error);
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
    const QByteArray folder = QFile::encodeName(m_directory);
    struct stat folderInfo {};
    if (::stat(folder.constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return;
    // A file in a folder that others may change could be anyone's: the
    // folder is made private before anything in it is believed.
    QString error;
    if ((folderInfo.st_mode & (S_IWGRP | S_IWOTH)) && !makeDirectoryPrivate(error)) {
        m_writable = false;
        m_lastWriteError = error;
        return;
    }

    struct stat fileInfo {};
    if (::stat(QFile::encodeName(filePath()).constData(), &fileInfo) != 0)
        return;
    // Another user's file would decide for this user (the shell-command
    // switch among others), so it is never read.
    if (fileInfo.st_uid != ::geteuid()) {
        moveAside(SetAsideReason::foreignOwner);
        return;
    }
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable for now (permissions): start empty, and never replace
        // a file whose content we have not seen.
        m_writable = false;
        m_lastWriteError =
            QStringLiteral("Cannot read %1: %2; it is left as it is.").arg(filePath(), file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    bool readable = parseError.error == QJsonParseError::NoError && document.isObject();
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
    moveAside(SetAsideReason::unreadable);
}

void UserDefaults::moveAside(SetAsideReason reason)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString stem = filePath()
        + (reason == SetAsideReason::unreadable ? QLatin1String(".unreadable-") : QLatin1String(".foreign-")) + stamp;
    QString target = stem;
    for (int n = 1; QFile::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(filePath(), target)) {
        m_setAside = SetAside{target, reason};
        return;
    }
    m_writable = false;
    m_lastWriteError = reason == SetAsideReason::unreadable
        ? QStringLiteral("The settings file %1 cannot be read and could not be moved aside.").arg(filePath())
        : QStringLiteral("The settings file %1 belongs to another user and could not be moved aside.").arg(filePath());
}

bool UserDefaults::makeDirectoryPrivate(QString& error) const
{
    const QByteArray folder = QFile::encodeName(m_directory);
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0) {
        // The folders above are the user's own affair; only ours is private.
        QDir().mkpath(QFileInfo(m_directory).absolutePath());
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
            error = QStringLiteral("Cannot create the folder %1: %2").arg(m_directory, systemReason(errno));
            return false;
        }
        return true;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = QStringLiteral("Cannot create the folder %1: %2").arg(m_directory, systemReason(ENOTDIR));
        return false;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) && ::chmod(folder.constData(), 0700) != 0) {
        error = QStringLiteral("The folder %1 can be changed by other users and could not be made private: %2")
                    .arg(m_directory, systemReason(errno));
        return false;
    }
    return true;
}

void UserDefaults::setWriteError(const QString& error)
{
    if (error == m_lastWriteError)
        return;
    m_lastWriteError = error;
    m_writeErrorChanged = true;
}

bool UserDefaults::save()
{
    QString error;
    if (!makeDirectoryPrivate(error)) {
        setWriteError(error);
        return false;
    }
    // The reason was set when the domain was opened, and stays.
    if (!m_writable)
        return false;

    QJsonObject object;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        object.insert(it.key(), encode(it.value()));

    if (const auto reason = writeAtomically(filePath(), QJsonDocument(object).toJson(QJsonDocument::Compact))) {
        setWriteError(QStringLiteral("Cannot write %1: %2").arg(filePath(), *reason));
        return false;
    }
    setWriteError({});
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
    const bool errorChanged = std::exchange(m_writeErrorChanged, false);
    const QString error = m_lastWriteError;
    // A receiver reads the new value, so the domain must be unlocked first.
    lock.unlock();
    emit m_notifier.valueChanged(key);
    if (errorChanged)
        emit m_notifier.writeErrorChanged(error);
    return saved;
}

bool UserDefaults::remove(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    if (!m_values.remove(key))
        return true;
    const bool saved = save();
    const bool errorChanged = std::exchange(m_writeErrorChanged, false);
    const QString error = m_lastWriteError;
    lock.unlock();
    emit m_notifier.valueChanged(key);
    if (errorChanged)
        emit m_notifier.writeErrorChanged(error);
    return saved;
}

std::optional<UserDefaults::SetAside> UserDefaults::setAside() const
{
    QMutexLocker lock(&m_mutex);
    return m_setAside;
}

std::optional<QString> UserDefaults::movedAsidePath() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_setAside)
        return std::nullopt;
    return m_setAside->path;
}

QString UserDefaults::lastWriteError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastWriteError;
}

} // namespace korvanta
