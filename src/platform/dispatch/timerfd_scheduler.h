#pragma once

#include "platform/dispatch/scheduler.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

namespace korvanta {

// The program's scheduler: delayed work on the Qt main loop, woken by a timer
// of the kernel's monotonic clock that is armed for the earliest deadline to
// the nanosecond. Qt's own timers count whole milliseconds, which made every
// wait up to a millisecond late. Nothing wakes while no work is pending.
class TimerfdScheduler final : public Scheduler {
public:
    TimerfdScheduler();
    ~TimerfdScheduler() override;
    TimerfdScheduler(const TimerfdScheduler&) = delete;
    TimerfdScheduler& operator=(const TimerfdScheduler&) = delete;

    double now() const override;
    ScheduledTask schedule(double delay, std::function<void()> work) override;

    // Main thread. When the kernel's timer fires next, in seconds on the
    // monotonic clock as the kernel holds it; empty while it is not armed.
    std::optional<double> armedDeadline() const;

private:
    // Main thread.
    void arm();
    void runDueWork();

    int m_timer = -1;
    // Made on the main loop at the first schedule, and gone with the application.
    QPointer<QSocketNotifier> m_notifier;
    // Only if the kernel gave no timer: Qt's, to the millisecond.
    QPointer<QTimer> m_fallback;
    std::multimap<double, std::shared_ptr<ScheduledTask::State>> m_pending;
};

} // namespace korvanta
