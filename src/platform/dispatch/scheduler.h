#pragma once

#include <functional>
#include <memory>

namespace korvanta {

// A delayed piece of main-thread work that its owner can call off. Dropping
// the handle does not cancel the work; cancel() does, and after it the work
// never runs.
class ScheduledTask {
public:
    ScheduledTask() = default;

    void cancel();
    bool isPending() const;

    // Shared between the handle and the scheduler that runs the work.
    struct State {
        std::function<void()> work;
        bool cancelled = false;
        bool done = false;
    };
    explicit ScheduledTask(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> m_state;
};

// The one seam through which the program waits: delayed work on the main
// thread and the clock it is measured by. The real one runs on Qt timers and
// the monotonic clock; tests drive a virtual one.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Seconds on the monotonic clock (the system uptime), the clock of the
    // touchpad's frames. Any thread.
    virtual double now() const = 0;

    // Runs `work` on the main thread once `delay` seconds have passed.
    // Main thread.
    virtual ScheduledTask schedule(double delay, std::function<void()> work) = 0;

    // The program's own scheduler, on the Qt main thread.
    static Scheduler& main();
};

} // namespace korvanta
