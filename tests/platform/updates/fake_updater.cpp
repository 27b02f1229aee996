#include "fake_updater.h"

namespace korvanta {

FakeUpdater::FakeUpdater(UpdaterConfiguration configuration, UpdaterDelegate& delegate)
    : configuration(std::move(configuration))
    , delegate(delegate)
{
}

void FakeUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    ++automaticCheckWrites;
    changeAutomaticallyChecksForUpdates(enabled);
}

void FakeUpdater::changeCanCheckForUpdates(bool canCheck)
{
    m_canCheck = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

void FakeUpdater::changeAutomaticallyChecksForUpdates(bool enabled)
{
    m_automaticChecks = enabled;
    emit automaticallyChecksForUpdatesChanged(enabled);
}

int FakeUpdater::canCheckObserverCount() const
{
    return receivers(SIGNAL(canCheckForUpdatesChanged(bool)));
}

int FakeUpdater::automaticCheckObserverCount() const
{
    return receivers(SIGNAL(automaticallyChecksForUpdatesChanged(bool)));
}

} // namespace korvanta
