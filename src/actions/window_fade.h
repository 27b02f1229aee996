#pragma once

#include "platform/dispatch/scheduler.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace korvanta {

// A window's opacity animated towards a target over a duration, paced by the
// scheduler so that tests can step it in virtual time. The window is held
// weakly: once it is gone the fade stops without completing. Main thread.
class WindowFade {
public:
    explicit WindowFade(Scheduler& scheduler);
    ~WindowFade();
    WindowFade(const WindowFade&) = delete;
    WindowFade& operator=(const WindowFade&) = delete;

    // Replaces any running fade; `completion` runs once the target is reached.
    void start(QWidget* window, double targetOpacity, double duration, std::function<void()> completion);
    // Stops where it is; the completion never runs.
    void stop();
    bool isRunning() const { return m_tick.isPending(); }

    static constexpr double frameInterval = 1.0 / 60.0; // seconds

private:
    void step();

    Scheduler& m_scheduler;
    QPointer<QWidget> m_window;
    double m_from = 0.0;
    double m_to = 0.0;
    double m_startTime = 0.0; // scheduler seconds
    double m_duration = 0.0;  // seconds
    std::function<void()> m_completion;
    ScheduledTask m_tick;
};

} // namespace korvanta
