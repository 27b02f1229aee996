#include "virtual_scheduler.h"

#include <QCoreApplication>

#include <algorithm>

namespace korvanta {

VirtualScheduler::VirtualScheduler(double start)
    : m_now(start)
{
}

ScheduledTask VirtualScheduler::schedule(double delay, std::function<void()> work)
{
    auto state = std::make_shared<ScheduledTask::State>();
    state->work = std::move(work);
    m_tasks.emplace(now() + std::max(0.0, delay), state);
    return ScheduledTask(state);
}

void VirtualScheduler::settle()
{
    QCoreApplication::processEvents();
}

void VirtualScheduler::advanceTo(double time)
{
    settle();
    while (!m_tasks.empty() && m_tasks.begin()->first <= time) {
        auto [due, state] = *m_tasks.begin();
        m_tasks.erase(m_tasks.begin());
        if (state->cancelled)
            continue;
        m_now = std::max(m_now.load(), due);
        state->done = true;
        auto work = std::move(state->work);
        if (work)
            work();
        settle();
    }
    m_now = std::max(m_now.load(), time);
    settle();
}

std::size_t VirtualScheduler::pendingCount() const
{
    return static_cast<std::size_t>(std::count_if(m_tasks.begin(), m_tasks.end(),
                                                  [](const auto& entry) { return !entry.second->cancelled; }));
}

} // namespace korvanta
