#pragma once

#include "platform/defaults/user_defaults_notifier.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace korvanta {

// One defaults domain: typed values under string keys, kept in one JSON file
// ($XDG_CONFIG_HOME/korvanta/<domain>.json). Every write is persisted at once,
// atomically, readable by the user only, in a folder only the user can
// change. A file that cannot be parsed, or that another user owns, is moved
// aside untouched and the domain starts empty, so nothing the user had is
// lost and nothing another user wrote is believed.
//
// Readers tell "absent" from every value: a typed read of a key that holds a
// value of another type gives no value, as if the key were absent.
class UserDefaults {
public:
    using Value = std::variant<bool, std::int64_t, double, QString, QByteArray>;

    // Why a domain file was moved aside when the domain was opened.
    enum class SetAsideReason { unreadable, foreignOwner };
    struct SetAside {
        QString path;
        SetAsideReason reason;
    };

    // The standard domain "com.velmor.korvanta" and named suites, each one
    // process-wide instance. A suite name that cannot name a file (empty, with
    // a slash, or the standard domain's own) gives no suite.
    static UserDefaults& standard();
    static UserDefaults* suite(const QString& name);

    static constexpr const char* standardDomain = "com.velmor.korvanta";

    // The folder that holds the domain files: $XDG_CONFIG_HOME/korvanta, or
    // ~/.config/korvanta when the variable is unset or not absolute.
    static QString defaultDirectory();

    // A domain kept in `directory`; tests use a temporary one.
    UserDefaults(QString domain, QString directory);

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    QString domain() const { return m_domain; }
    QString filePath() const;

    std::optional<Value> value(const QString& key) const;
    bool contains(const QString& key) const;

    std::optional<bool> boolValue(const QString& key) const;
    std::optional<std::int64_t> integerValue(const QString& key) const;
    // A number of either kind, integers converted.
    std::optional<double> numberValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;

    // Each write replaces the key's value and saves the whole domain. It
    // returns false when the file could not be written; the value is then
    // still held in memory and lastWriteError() says why.
    bool setValue(const QString& key, const Value& value);
    bool setBool(const QString& key, bool value) { return setValue(key, value); }
    bool setInteger(const QString& key, std::int64_t value) { return setValue(key, value); }
    bool setDouble(const QString& key, double value) { return setValue(key, value); }
    bool setString(const QString& key, const QString& value) { return setValue(key, value); }
    bool setData(const QString& key, const QByteArray& value) { return setValue(key, value); }
    bool remove(const QString& key);

    // Tells of every write and removal, whether or not it reached the file.
    UserDefaultsNotifier& notifier() const { return m_notifier; }

    // The domain file that was moved aside when the domain was opened.
    std::optional<SetAside> setAside() const;
    std::optional<QString> movedAsidePath() const;
    // Why the latest write did not reach the file, naming the file or folder
    // and the system's reason; empty once a write has succeeded. Every change
    // is told through the notifier.
    QString lastWriteError() const;

private:
    void load();
    bool save();
    // Creates the folder private to the user, or makes it so when others may
    // change it; false, with the reason in `error`, when that cannot be done.
    bool makeDirectoryPrivate(QString& error) const;
    void moveAside(SetAsideReason reason);
    void setWriteError(const QString& error);

    QString m_domain;
    QString m_directory;
    mutable QMutex m_mutex;
    QHash<QString, Value> m_values;
    std::optional<SetAside> m_setAside;
    QString m_lastWriteError;
    // Set by a write while the domain is locked, told once it is unlocked.
    bool m_writeErrorChanged = false;
    bool m_writable = true;
    mutable UserDefaultsNotifier m_notifier;
};

} // namespace korvanta
