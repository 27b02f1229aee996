#pragma once

#include "platform/dispatch/scheduler.h"
#include "platform/updates/appcast.h"
#include "platform/updates/https_client.h"
#include "platform/updates/install_job.h"
#include "platform/updates/installation.h"
#include "platform/updates/update_check_schedule.h"
#include "platform/updates/updater.h"

#include <QDateTime>
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>

namespace korvanta {

class UpdateUserDriver;
class UserDefaults;
class Workspace;

// The program's own versions and where it lives.
struct InstalledProgram {
    QString version;        // the build version, compared with the feed's
    QString displayVersion; // shown to the user
    Installation installation;
    QString downloadDirectory; // where a release goes when the installation cannot be replaced
};

// The updater of the Linux build: it reads the signed release feed over
// https, offers the newest release whose version is greater, downloads it
// within its announced length, and verifies its Ed25519 signature with the
// program's key before anything else sees it. A verified release replaces
// the install tree and starts the new program, or, where the user cannot
// replace the tree, is saved in the download folder, which is then opened.
// Automatic checks, off unless switched on, run at most once a day. No
// system profile is ever sent.
//
// Main thread; the flags may be read on any thread.
class AppcastUpdater final : public Updater {
    Q_OBJECT

public:
    // The release framework's own names for its settings in the standard defaults.
    static constexpr const char* automaticChecksKey = UpdateCheckSchedule::automaticChecksKey;
    static constexpr const char* lastCheckTimeKey = UpdateCheckSchedule::lastCheckTimeKey;
    static constexpr const char* skippedVersionKey = "SUSkippedVersion";

    static constexpr double checkInterval = UpdateCheckSchedule::checkInterval;
    static constexpr double networkTimeout = 30;          // seconds without an answer

    using WallClock = std::function<QDateTime()>;
    // Ends the running program and starts `program`, the newly installed
    // one, in its place; true when it started. The new program must find the
    // running one gone (its single-instance socket closed) or it would hand
    // over to it and end.
    using Relaunch = std::function<bool(const QString& program)>;

    AppcastUpdater(UpdaterConfiguration configuration, InstalledProgram program,
                   std::unique_ptr<UpdateUserDriver> userDriver, UserDefaults& defaults, Workspace& workspace,
                   Scheduler& scheduler, WallClock wallClock, QSslConfiguration sslConfiguration, Relaunch relaunch,
                   QObject* parent = nullptr);
    ~AppcastUpdater() override;

    void start() override;
    bool canCheckForUpdates() const override { return m_canCheck; }
    bool automaticallyChecksForUpdates() const override { return m_automaticChecks; }
    void setAutomaticallyChecksForUpdates(bool enabled) override;
    void checkForUpdates() override;

private:
    enum class Phase { idle, checking, offering, downloading, readyToInstall, installing };

    void setPhase(Phase phase);
    void scheduleAutomaticCheck();
    void check(bool userInitiated);
    void receiveFeed(const HttpsClient::Result& result);
    void offer(const AppcastItem& item, const QString& releaseNotes);
    void download(const AppcastItem& item);
    void receiveDownload(const AppcastItem& item, const HttpsClient::Result& result);
    void install(const AppcastItem& item);
    void receiveInstall(const std::optional<QString>& error);
    void saveToDownloads(const AppcastItem& item);
    void cancel();
    // Ends the running step; a check the user asked for says why.
    void fail(const QString& message);

    UpdaterConfiguration m_configuration;
    InstalledProgram m_program;
    std::unique_ptr<UpdateUserDriver> m_userDriver;
    UserDefaults& m_defaults;
    Workspace& m_workspace;
    Scheduler& m_scheduler;
    WallClock m_wallClock;
    Relaunch m_relaunch;
    HttpsClient m_client;

    std::atomic<bool> m_canCheck = false;
    std::atomic<bool> m_automaticChecks = false;
    bool m_started = false;
    Phase m_phase = Phase::idle;
    bool m_userInitiated = false;
    ScheduledTask m_automaticCheck;
    bool m_automaticCheckWaits = false;
    // Holds a download until it is installed, saved or thrown away.
    std::unique_ptr<QTemporaryDir> m_downloadFolder;
    QString m_downloadPath;
    std::unique_ptr<QFile> m_downloadFile;
    // Declared after the download, which it reads, so that it stops first.
    std::unique_ptr<InstallJob> m_installJob;
};

} // namespace korvanta
