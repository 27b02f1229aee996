#include "actions/window_fade.h"

#include "platform/application/window_requests.h"

#include <algorithm>

namespace korvanta {

WindowFade::WindowFade(Scheduler& scheduler)
    : m_scheduler(scheduler)
{
}

WindowFade::~WindowFade()
{
    stop();
}

void WindowFade::start(QWidget* window, double targetOpacity, double duration, std::function<void()> completion)
{
    stop();
    m_window = window;
    m_from = window->windowOpacity();
    m_to = targetOpacity;
    m_startTime = m_scheduler.now();
    m_duration = duration;
    m_completion = std::move(completion);
    m_tick = m_scheduler.schedule(frameInterval, [this] { step(); });
}

void WindowFade::stop()
{
    m_tick.cancel();
    m_completion = nullptr;
}

void WindowFade::step()
{
    if (!m_window) {
        m_completion = nullptr;
        return;
    }
    const double progress = m_duration > 0.0 ? std::min(1.0, (m_scheduler.now() - m_startTime) / m_duration) : 1.0;
    m_window->setWindowOpacity(m_from + (m_to - m_from) * progress);
    // Each step must reach the compositor now, not when an event next comes.
    flushWindowRequests();
    if (progress < 1.0) {
        m_tick = m_scheduler.schedule(frameInterval, [this] { step(); });
        return;
    }
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion();
}

} // namespace korvanta
