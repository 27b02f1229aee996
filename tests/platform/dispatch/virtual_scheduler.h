#pragma once

#include "platform/dispatch/scheduler.h"

#include <atomic>
#include <map>

namespace korvanta {

// A scheduler on a virtual clock: nothing runs until the test advances the
// clock, and then every due task runs in order of its due time, the clock
// standing at that time while it runs. Queued main-thread calls are processed
// before and after each task, as the main loop would.
class VirtualScheduler final : public Scheduler {
public:
    explicit VirtualScheduler(double start = 1000.0);

    double now() const override { return m_now.load(); }
    ScheduledTask schedule(double delay, std::function<void()> work) override;

    void advanceTo(double time);
    void advanceBy(double seconds) { advanceTo(now() + seconds); }
    // Runs queued main-thread calls without moving the clock.
    void settle();

    std::size_t pendingCount() const;

private:
    std::atomic<double> m_now;
    std::multimap<double, std::shared_ptr<ScheduledTask::State>> m_tasks;
};

} // namespace korvanta
