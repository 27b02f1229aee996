#pragma once

#include "platform/updates/updater.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace korvanta {

class AppBundle;

// Offers update checks to the window and the menus. It decides once, when it
// is made, whether updates can be offered at all: only a program whose
// information names a secure feed and carries a well-formed signing key gets
// an updater. From start() on it keeps a copy of the updater's two flags; it
// takes no part in a running check, whose windows are the updater's own.
//
// Main thread.
class SoftwareUpdateController final : public QObject, public UpdaterDelegate {
    Q_OBJECT
    // Fixed for the life of the object.
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    Q_PROPERTY(std::optional<QString> configurationMessage READ configurationMessage CONSTANT)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates NOTIFY
                   automaticallyChecksForUpdatesChanged)

public:
    static constexpr const char* feedUrlKey = "SUFeedURL";
    static constexpr const char* publicKeyKey = "SUPublicEDKey";
    static constexpr const char* feedNotConfiguredMessage = "The update feed is not configured in this build.";
    static constexpr const char* signingNotConfiguredMessage =
        "Update signing is not configured in this development build.";

    // Makes the updater through `makeUpdater` when the bundle's feed and key
    // pass their checks; it is not started here.
    SoftwareUpdateController(const AppBundle& bundle, const UpdaterFactory& makeUpdater, QObject* parent = nullptr);
    ~SoftwareUpdateController() override;

    bool isAvailable() const { return m_updater != nullptr; }
    std::optional<QString> configurationMessage() const { return m_configurationMessage; }
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    bool automaticallyChecksForUpdates() const { return m_automaticallyChecksForUpdates; }

    // Starts the updater and follows its flags; only the first call acts.
    void start();
    // A check the user asked for, while one may start.
    void checkForUpdates();
    // Once started; the published flag follows when the updater has taken it.
    void setAutomaticallyChecksForUpdates(bool enabled);

    // No part of the system profile is sent with a check.
    QStringList allowedSystemProfileKeys(const Updater& updater) const override;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void automaticallyChecksForUpdatesChanged(bool enabled);

private:
    void publishCanCheckForUpdates();
    void publishAutomaticallyChecksForUpdates();

    bool m_canCheckForUpdates = false;
    bool m_automaticallyChecksForUpdates = false;
    std::optional<QString> m_configurationMessage;
    std::unique_ptr<Updater> m_updater;
    bool m_hasStarted = false;
};

} // namespace korvanta
