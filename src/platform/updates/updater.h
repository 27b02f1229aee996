#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace korvanta {

class Updater;

// What an updater asks of the one who owns it.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;

    // The entries of the system profile that may travel with a check; an
    // empty list sends none.
    virtual QStringList allowedSystemProfileKeys(const Updater& updater) const = 0;
};

// Where the signed releases are announced and the key that signs them, as
// the program's information dictionary names them once they have passed
// their checks.
struct UpdaterConfiguration {
    QUrl feedUrl;         // https, with a host
    QByteArray publicKey; // the 32 bytes of an Ed25519 public key
};

// Finds, fetches, verifies and installs new releases, with its own windows
// for every step a user sees. Its two published flags may change on any
// thread, and so may their signals be emitted; the getters may be called on
// any thread and give the current value.
//
// start(), setAutomaticallyChecksForUpdates() and checkForUpdates(): main thread.
class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates NOTIFY
                   automaticallyChecksForUpdatesChanged)

public:
    using QObject::QObject;
    ~Updater() override;

    // Begins its work, automatic checks included; before it nothing is checked.
    virtual void start() = 0;

    // A check may start now: started, and no check or download running.
    virtual bool canCheckForUpdates() const = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool enabled) = 0;

    // A check the user asked for, shown from start to end in its own window.
    virtual void checkForUpdates() = 0;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void automaticallyChecksForUpdatesChanged(bool enabled);
};

// Makes the updater for a configuration that passed its checks; the
// delegate outlives the updater.
using UpdaterFactory = std::function<std::unique_ptr<Updater>(const UpdaterConfiguration& configuration,
                                                              UpdaterDelegate& delegate)>;

} // namespace korvanta
