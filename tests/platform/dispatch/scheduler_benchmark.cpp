// How late delayed work runs on the main loop, past its deadline: the
// program's scheduler beside Qt's precise timer counted in whole milliseconds,
// which it replaced. The time reported is the lateness.

#include "platform/dispatch/timerfd_scheduler.h"

#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvanta {
namespace {

template <typename Schedule>
void measureLateness(benchmark::State& state, const Scheduler& clock, Schedule schedule)
{
    const double delay = static_cast<double>(state.range(0)) / 1e6;
    std::vector<double> lateness;
    for (auto _ : state) {
        double ranAt = 0;
        const double due = clock.now() + delay;
        schedule(delay, [&] { ranAt = clock.now(); });
        while (ranAt == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(ranAt - due);
        lateness.push_back(ranAt - due);
    }
    // A loaded machine wakes some of them late whatever the timer: the
    // median and the ninth decile say more than the mean.
    std::sort(lateness.begin(), lateness.end());
    const auto decile = [&](std::size_t tenths) { return lateness[(lateness.size() - 1) * tenths / 10] * 1e6; };
    state.counters["median_us"] = decile(5);
    state.counters["p90_us"] = decile(9);
}

void timerfdScheduler(benchmark::State& state)
{
    TimerfdScheduler scheduler;
    measureLateness(state, scheduler,
                    [&](double delay, std::function<void()> work) { scheduler.schedule(delay, std::move(work)); });
}

void wholeMillisecondQtTimer(benchmark::State& state)
{
    TimerfdScheduler clock;
    measureLateness(state, clock, [](double delay, std::function<void()> work) {
        QTimer::singleShot(static_cast<int>(std::ceil(delay * 1000.0)), Qt::PreciseTimer, std::move(work));
    });
}

// Delays in microseconds; a tap's wait is a quarter of a second, and what
// matters is the fraction of a millisecond.
BENCHMARK(wholeMillisecondQtTimer)->Arg(300)->Arg(1300)->Arg(2500)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(timerfdScheduler)->Arg(300)->Arg(1300)->Arg(2500)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvanta
