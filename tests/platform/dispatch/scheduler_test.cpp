#include "platform/dispatch/scheduler.h"
#include "platform/dispatch/timerfd_scheduler.h"
#include "virtual_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace korvanta {
namespace {

TEST(VirtualScheduler, RunsDueWorkInOrderAtItsTime)
{
    VirtualScheduler scheduler(10.0);
    std::vector<std::pair<int, double>> ran;
    scheduler.schedule(0.5, [&] { ran.emplace_back(2, scheduler.now()); });
    scheduler.schedule(0.25, [&] {
        ran.emplace_back(1, scheduler.now());
        scheduler.schedule(0.5, [&] { ran.emplace_back(3, scheduler.now()); });
    });
    auto cancelled = scheduler.schedule(0.3, [&] { ran.emplace_back(99, scheduler.now()); });
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());

    scheduler.advanceTo(10.6);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], std::make_pair(1, 10.25));
    EXPECT_EQ(ran[1], std::make_pair(2, 10.5));
    scheduler.advanceBy(1.0);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[2], std::make_pair(3, 10.75));
    EXPECT_EQ(scheduler.now(), 11.6);
}

TEST(MainScheduler, RunsWorkOnTheMainLoopUnlessCancelled)
{
    Scheduler& scheduler = Scheduler::main();
    int ran = 0;
    auto task = scheduler.schedule(0.01, [&] { ++ran; });
    auto cancelled = scheduler.schedule(0.01, [&] { ran += 100; });
    EXPECT_TRUE(task.isPending());
    cancelled.cancel();
    const double start = scheduler.now();
    QElapsedTimer wall;
    wall.start();
    while (task.isPending() && wall.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_GE(scheduler.now() - start, 0.009);
}

// Waits on the main loop until `done` holds, for two seconds at most.
template <typename Condition>
void runMainLoopUntil(Condition done)
{
    QElapsedTimer wall;
    wall.start();
    while (!done() && wall.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The kernel's timer is armed for the deadline itself: a wait with a fraction
// of a millisecond is never rounded up to the next whole one, and nothing
// stays armed once no work is pending.
TEST(TimerfdScheduler, ArmsItsTimerForTheDeadlineItselfAndDisarmsWhenNothingWaits)
{
    TimerfdScheduler scheduler;
    EXPECT_EQ(scheduler.armedDeadline(), std::nullopt);

    const double delay = 0.2503;
    const double before = scheduler.now();
    auto task = scheduler.schedule(delay, [] { });
    const double after = scheduler.now();
    const auto armed = scheduler.armedDeadline();
    ASSERT_TRUE(armed);
    EXPECT_LE(*armed, after + delay);
    EXPECT_GT(*armed, before);

    // An earlier deadline takes the timer over; calling it off gives the
    // timer back to the later one.
    auto sooner = scheduler.schedule(0.1002, [] { });
    const auto armedSooner = scheduler.armedDeadline();
    ASSERT_TRUE(armedSooner);
    EXPECT_LE(*armedSooner, scheduler.now() + 0.1002);
    sooner.cancel();
    auto later = scheduler.schedule(10.0, [] { });
    const auto armedAgain = scheduler.armedDeadline();
    ASSERT_TRUE(armedAgain);
    EXPECT_LE(*armedAgain, after + delay);
    EXPECT_GT(*armedAgain, *armedSooner);

    task.cancel();
    later.cancel();
    scheduler.schedule(0.0, [] { });
    runMainLoopUntil([&] { return !scheduler.armedDeadline(); });
    EXPECT_EQ(scheduler.armedDeadline(), std::nullopt);
}

TEST(TimerfdScheduler, RunsWorkInTheOrderOfItsDeadlinesAndNeverBeforeThem)
{
    TimerfdScheduler scheduler;
    struct Ran {
        int task;
        double due;
        double at;
    };
    std::vector<Ran> ran;
    const auto scheduleTask = [&](int task, double delay) {
        const double due = scheduler.now() + delay;
        return scheduler.schedule(delay, [&, task, due] { ran.push_back({task, due, scheduler.now()}); });
    };
    scheduleTask(3, 0.2);
    scheduleTask(1, 0.0003);
    auto cancelled = scheduleTask(99, 0.001);
    scheduleTask(2, 0.0013);
    cancelled.cancel();
    runMainLoopUntil([&] { return ran.size() >= 3; });
    QCoreApplication::processEvents();

    ASSERT_EQ(ran.size(), 3u);
    for (std::size_t i = 0; i < ran.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ran[i].task, int(i) + 1);
        EXPECT_GE(ran[i].at, ran[i].due);
    }
}

} // namespace
} // namespace korvanta
