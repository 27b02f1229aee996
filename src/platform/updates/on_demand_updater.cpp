#include "platform/updates/on_demand_updater.h"

#include "platform/defaults/user_defaults.h"
#include "platform/updates/update_check_schedule.h"

#include <utility>

namespace korvanta {

OnDemandUpdater::OnDemandUpdater(Load load, Unavailable unavailable, UserDefaults& defaults, Scheduler& scheduler,
                                 WallClock wallClock, QObject* parent)
    : Updater(parent)
    , m_load(std::move(load))
    , m_unavailable(std::move(unavailable))
    , m_defaults(defaults)
    , m_scheduler(scheduler)
    , m_wallClock(std::move(wallClock))
{
}

OnDemandUpdater::~OnDemandUpdater()
{
    m_automaticCheck.cancel();
}

void OnDemandUpdater::start()
{
    if (m_started)
        return;
    m_started = true;
    publishAutomaticChecks(m_defaults.boolValue(QLatin1String(UpdateCheckSchedule::automaticChecksKey)).value_or(false));
    publishCanCheck(true);
    scheduleAutomaticCheck();
}

void OnDemandUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (m_updater) {
        m_updater->setAutomaticallyChecksForUpdates(enabled);
        return;
    }
    m_defaults.setBool(QLatin1String(UpdateCheckSchedule::automaticChecksKey), enabled);
    publishAutomaticChecks(enabled);
    scheduleAutomaticCheck();
}

void OnDemandUpdater::checkForUpdates()
{
    if (!m_canCheck)
        return;
    QString error;
    if (Updater* updater = loaded(error))
        updater->checkForUpdates();
    else if (m_unavailable)
        m_unavailable(error);
}

Updater* OnDemandUpdater::loaded(QString& error)
{
    if (m_updater)
        return m_updater.get();
    auto updater = m_load(&error);
    if (!updater)
        return nullptr;
    m_automaticCheck.cancel();
    // The updater's flags may change on any thread; so may this one's.
    connect(updater.get(), &Updater::canCheckForUpdatesChanged, this,
            [this](bool canCheck) { publishCanCheck(canCheck); }, Qt::DirectConnection);
    connect(updater.get(), &Updater::automaticallyChecksForUpdatesChanged, this,
            [this](bool enabled) { publishAutomaticChecks(enabled); }, Qt::DirectConnection);
    m_updater = std::move(updater);
    // It reads the same settings and runs the automatic check itself when due.
    m_updater->start();
    publishCanCheck(m_updater->canCheckForUpdates());
    publishAutomaticChecks(m_updater->automaticallyChecksForUpdates());
    return m_updater.get();
}

void OnDemandUpdater::scheduleAutomaticCheck()
{
    m_automaticCheck.cancel();
    if (!m_started || !m_automaticChecks || m_updater)
        return;
    const double delay = UpdateCheckSchedule::delayUntilNextCheck(m_defaults, m_wallClock());
    // An updater that cannot be loaded misses the automatic check silently,
    // as a failed automatic check does.
    m_automaticCheck = m_scheduler.schedule(delay, [this] {
        QString error;
        loaded(error);
    });
}

void OnDemandUpdater::publishCanCheck(bool canCheck)
{
    if (m_canCheck.exchange(canCheck) != canCheck)
        emit canCheckForUpdatesChanged(canCheck);
}

void OnDemandUpdater::publishAutomaticChecks(bool enabled)
{
    if (m_automaticChecks.exchange(enabled) != enabled)
        emit automaticallyChecksForUpdatesChanged(enabled);
}

} // namespace korvanta
