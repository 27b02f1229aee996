#pragma once

#include "platform/updates/updater.h"

#include <atomic>

namespace korvanta {

// Stands in for the updater in its callers' tests: counts what it was asked
// to do, and lets the test change its flags, from any thread, as the real one
// does while checks run.
class FakeUpdater final : public Updater {
    Q_OBJECT

public:
    FakeUpdater(UpdaterConfiguration configuration, UpdaterDelegate& delegate);

    void start() override { ++startCount; }
    bool canCheckForUpdates() const override { return m_canCheck; }
    bool automaticallyChecksForUpdates() const override { return m_automaticChecks; }
    void setAutomaticallyChecksForUpdates(bool enabled) override;
    void checkForUpdates() override { ++checkCount; }

    // Change a flag and announce it on the calling thread.
    void changeCanCheckForUpdates(bool canCheck);
    void changeAutomaticallyChecksForUpdates(bool enabled);

    // How many handlers observe each flag.
    int canCheckObserverCount() const;
    int automaticCheckObserverCount() const;

    const UpdaterConfiguration configuration;
    UpdaterDelegate& delegate;
    std::atomic<int> startCount = 0;
    std::atomic<int> checkCount = 0;
    std::atomic<int> automaticCheckWrites = 0;

private:
    std::atomic<bool> m_canCheck = false;
    std::atomic<bool> m_automaticChecks = false;
};

} // namespace korvanta
