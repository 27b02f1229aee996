#include "platform/dispatch/scheduler.h"

#include <QTimer>

#include <time.h>

#include <cmath>

namespace korvanta {

ScheduledTask::ScheduledTask(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

void ScheduledTask::cancel()
{
    if (!m_state)
        return;
    m_state->cancelled = true;
    m_state->work = nullptr;
}

bool ScheduledTask::isPending() const
{
    return m_state && !m_state->cancelled && !m_state->done;
}

namespace {

class QtScheduler final : public Scheduler {
public:
    double now() const override
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    }

    ScheduledTask schedule(double delay, std::function<void()> work) override
    {
        auto state = std::make_shared<ScheduledTask::State>();
        state->work = std::move(work);
        const auto milliseconds = static_cast<int>(std::ceil(std::max(0.0, delay) * 1000.0));
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, [state] {
            if (state->cancelled)
                return;
            state->done = true;
            auto work = std::move(state->work);
            if (work)
                work();
        });
        return ScheduledTask(state);
    }
};

} // namespace

Scheduler& Scheduler::main()
{
    static QtScheduler scheduler;
    return scheduler;
}

} // namespace korvanta
