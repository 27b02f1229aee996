#pragma once

#include "platform/dispatch/scheduler.h"
#include "platform/updates/updater.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace korvanta {

class UserDefaults;

// Stands in for an updater that is costly to load, such as one that brings
// the network, TLS, archive and signature libraries with it, and loads it
// only when a check is to run: a check the user asks for, or an automatic
// check once it is due. Until then it answers for it from the same settings,
// and it sleeps until the automatic check's time as the updater itself would.
// Once loaded, the updater is started and everything is passed on to it.
//
// Main thread; the flags may be read on any thread.
class OnDemandUpdater final : public Updater {
    Q_OBJECT

public:
    // The updater, not yet started; none, with the reason in words, when it
    // cannot be loaded.
    using Load = std::function<std::unique_ptr<Updater>(QString* error)>;
    // A check the user asked for could not run because the updater did not load.
    using Unavailable = std::function<void(const QString& error)>;
    using WallClock = std::function<QDateTime()>;

    OnDemandUpdater(Load load, Unavailable unavailable, UserDefaults& defaults, Scheduler& scheduler,
                    WallClock wallClock, QObject* parent = nullptr);
    ~OnDemandUpdater() override;

    void start() override;
    bool canCheckForUpdates() const override { return m_canCheck; }
    bool automaticallyChecksForUpdates() const override { return m_automaticChecks; }
    void setAutomaticallyChecksForUpdates(bool enabled) override;
    void checkForUpdates() override;

    bool isLoaded() const { return m_updater != nullptr; }

private:
    // The started updater, loaded now if it was not; none when it cannot be.
    Updater* loaded(QString& error);
    void scheduleAutomaticCheck();
    void publishCanCheck(bool canCheck);
    void publishAutomaticChecks(bool enabled);

    Load m_load;
    Unavailable m_unavailable;
    UserDefaults& m_defaults;
    Scheduler& m_scheduler;
    WallClock m_wallClock;
    std::unique_ptr<Updater> m_updater;
    std::atomic<bool> m_canCheck = false;
    std::atomic<bool> m_automaticChecks = false;
    bool m_started = false;
    ScheduledTask m_automaticCheck;
};

} // namespace korvanta
