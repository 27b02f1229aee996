#include "platform/dispatch/scheduler.h"

#include "platform/dispatch/timerfd_scheduler.h"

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

Scheduler& Scheduler::main()
{
    static TimerfdScheduler scheduler;
    return scheduler;
}

} // namespace korvanta
