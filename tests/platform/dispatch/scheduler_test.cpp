#include "platform/dispatch/scheduler.h"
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

} // namespace
} // namespace korvanta
