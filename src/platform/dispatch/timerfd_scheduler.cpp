#include "platform/dispatch/timerfd_scheduler.h"

#include <QCoreApplication>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korvanta {

namespace {

// Rounded up to the next nanosecond, so the timer never fires before the time.
timespec timespecAt(double seconds)
{
    double whole = std::floor(seconds);
    double nanoseconds = std::ceil((seconds - whole) * 1e9);
    if (nanoseconds >= 1e9) {
        whole += 1;
        nanoseconds -= 1e9;
    }
    return {static_cast<time_t>(whole), static_cast<long>(nanoseconds)};
}

double secondsOf(const timespec& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace

TimerfdScheduler::TimerfdScheduler()
    : m_timer(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
}

TimerfdScheduler::~TimerfdScheduler()
{
    delete m_notifier;
    delete m_fallback;
    if (m_timer >= 0)
        close(m_timer);
}

double TimerfdScheduler::now() const
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return secondsOf(time);
}

ScheduledTask TimerfdScheduler::schedule(double delay, std::function<void()> work)
{
    auto state = std::make_shared<ScheduledTask::State>();
    state->work = std::move(work);
    // Work of one deadline runs in the order it was scheduled.
    m_pending.emplace(now() + std::max(0.0, delay), state);
    arm();
    return ScheduledTask(state);
}

std::optional<double> TimerfdScheduler::armedDeadline() const
{
    if (m_timer < 0)
        return std::nullopt;
    const double before = now();
    itimerspec left{};
    if (timerfd_gettime(m_timer, &left) != 0 || (left.it_value.tv_sec == 0 && left.it_value.tv_nsec == 0))
        return std::nullopt;
    return before + secondsOf(left.it_value);
}

void TimerfdScheduler::arm()
{
    // Work called off before its time wakes nothing.
    while (!m_pending.empty() && m_pending.begin()->second->cancelled)
        m_pending.erase(m_pending.begin());

    if (m_timer < 0) {
        if (!m_fallback) {
            m_fallback = new QTimer(QCoreApplication::instance());
            m_fallback->setSingleShot(true);
            m_fallback->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_fallback, &QTimer::timeout, m_fallback, [this] { runDueWork(); });
        }
        if (m_pending.empty()) {
            m_fallback->stop();
            return;
        }
        const double left = std::max(0.0, m_pending.begin()->first - now());
        m_fallback->start(static_cast<int>(std::ceil(left * 1000.0)));
        return;
    }

    if (!m_notifier) {
        m_notifier = new QSocketNotifier(m_timer, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { runDueWork(); });
    }
    // All zeros disarm the timer; a deadline already passed fires at once.
    itimerspec when{};
    if (!m_pending.empty())
        when.it_value = timespecAt(std::max(m_pending.begin()->first, 1e-9));
    timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &when, nullptr);
}

void TimerfdScheduler::runDueWork()
{
    if (m_timer >= 0) {
        std::uint64_t expirations = 0;
        // Reading clears the notifier's readiness; a timer re-armed since has nothing to read.
        [[maybe_unused]] const ssize_t read = ::read(m_timer, &expirations, sizeof expirations);
    }
    // Work scheduled by the work that runs now waits for a later turn of the loop.
    const double time = now();
    while (!m_pending.empty() && m_pending.begin()->first <= time) {
        const std::shared_ptr<ScheduledTask::State> state = std::move(m_pending.begin()->second);
        m_pending.erase(m_pending.begin());
        if (state->cancelled)
            continue;
        state->done = true;
        const std::function<void()> work = std::move(state->work);
        if (work)
            work();
    }
    arm();
}

} // namespace korvanta
