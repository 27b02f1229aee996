#include "engine/multitouch_service.h"

#include "fake_contact_provider.h"
#include "platform/defaults/user_defaults.h"
#include "strokes.h"
#include "touch_script.h"
#include "virtual_scheduler.h"

#include "qt_test_printers.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace korvanta {
namespace {

using Status = MultitouchService::Status;

struct FakeMonitor final : ClickEventMonitor {
    explicit FakeMonitor(int& live) : live(live) { ++live; }
    ~FakeMonitor() override { --live; }
    int& live;
};

class MultitouchServiceTest : public testing::Test {
protected:
    QTemporaryDir dir;
    UserDefaults defaults{QStringLiteral("com.velmor.korvanta"), dir.path()};
    std::shared_ptr<FakeContactProvider> provider = std::make_shared<FakeContactProvider>();
    VirtualScheduler scheduler;
    int liveMonitors = 0;
    ClickEventHandler clickHandler;

    std::vector<std::pair<int, GestureKind>> taps;
    std::vector<std::tuple<int, EdgeSlideSide, int>> slides;
    std::vector<std::pair<AnchorCorner, DrawPattern>> draws;

    std::unique_ptr<MultitouchService> makeService()
    {
        auto service = std::make_unique<MultitouchService>(
            defaults, provider,
            [this](ClickEventHandler handler) -> std::unique_ptr<ClickEventMonitor> {
                clickHandler = std::move(handler);
                return std::make_unique<FakeMonitor>(liveMonitors);
            },
            scheduler);
        service->setOnTap([this](int fingers, GestureKind kind) { taps.emplace_back(fingers, kind); });
        service->setOnEdgeSlide(
            [this](int fingers, EdgeSlideSide side, int steps) { slides.emplace_back(fingers, side, steps); });
        service->setOnAnchorDraw([this](AnchorCorner corner, DrawPattern pattern) { draws.emplace_back(corner, pattern); });
        return service;
    }

    // Two fingers land and lift together at `t`, a tap of 0.1 s.
    void twoFingerTap(double t)
    {
        provider->deliver({{1, {0.4, 0.5}}, {2, {0.6, 0.5}}}, t);
        provider->deliver({{1, {0.4, 0.5}}, {2, {0.6, 0.5}}}, t + 0.05);
        provider->deliver({}, t + 0.1);
        scheduler.settle();
    }

    // Delivers what the fingers did, as the provider's thread would.
    void play(const ScriptedFrame& scripted) { provider->deliver(script.frame(scripted)); }

    // Three fingers resting at `t` while the button is pressed and released.
    void threeFingerClick(double t, bool force = false)
    {
        play(at(t, {down(1, 0.3, 0.3), down(2, 0.5, 0.3), down(3, 0.7, 0.3)}));
        scheduler.settle();
        clickHandler({PhysicalClickEvent::Type::rightMouseDown, t + 0.01, 1});
        if (force)
            clickHandler({PhysicalClickEvent::Type::pressure, t + 0.02, 2});
        clickHandler({PhysicalClickEvent::Type::rightMouseUp, t + 0.05, 0});
        play(at(t + 0.06, {up(1), up(2), up(3)}));
        scheduler.settle();
    }

    std::vector<std::optional<QString>> publishedGestures(const QSignalSpy& spy)
    {
        std::vector<std::optional<QString>> published;
        for (const auto& arguments : spy)
            published.push_back(arguments.at(0).value<std::optional<QString>>());
        return published;
    }

    TouchScript script;
};

// The reader thread reads the clock once for each frame it hands on, and
// nothing else on the frame's road reads it.
TEST(MultitouchServiceClock, EachFrameReadsTheClockOnce)
{
    class CountingClock final : public Scheduler {
    public:
        double now() const override
        {
            ++reads;
            return inner.now();
        }
        ScheduledTask schedule(double delay, std::function<void()> work) override
        {
            return inner.schedule(delay, std::move(work));
        }
        VirtualScheduler inner;
        mutable int reads = 0;
    };
    QTemporaryDir dir;
    UserDefaults defaults{QStringLiteral("com.velmor.korvanta"), dir.path()};
    auto provider = std::make_shared<FakeContactProvider>();
    CountingClock clock;
    MultitouchService service(defaults, provider, {}, clock);
    const int before = clock.reads;

    const TouchSample a{1, {0.4, 0.5}};
    const TouchSample b{2, {0.6, 0.5}};
    provider->deliver({a, b}, 1.0);
    provider->deliver({a, b, {3, {0.5, 0.3}}}, 1.01);
    provider->deliver({a, {2, {0.6, 0.52}}}, 1.02);
    provider->deliver({}, 1.03);
    EXPECT_EQ(clock.reads - before, 4);
}

TEST_F(MultitouchServiceTest, StoredSettingsAreReadAndClamped)
{
    struct Row {
        const char* name;
        std::function<void(UserDefaults&)> store;
        TapWaitingInterval interval;
        double sensitivity;
        bool enabled;
    };
    const Row rows[] = {
        {"nothing stored", [](UserDefaults&) {}, TapWaitingInterval::standard, 0.5, true},
        {"sensitivity 7, interval 275",
         [](UserDefaults& d) {
             d.setDouble(QStringLiteral("cornerPalmRejectionSensitivity.v1"), 7);
             d.setInteger(QStringLiteral("tapWaitingInterval.v1"), 275);
         },
         TapWaitingInterval::standard, 1.0, true},
        {"text sensitivity, integer one, interval 400, switched off",
         [](UserDefaults& d) {
             d.setString(QStringLiteral("cornerPalmRejectionSensitivity.v1"), QStringLiteral("0.9"));
             d.setInteger(QStringLiteral("tapWaitingInterval.v1"), 400);
             d.setBool(QStringLiteral("gesturesEnabled"), false);
         },
         TapWaitingInterval::veryLong, 0.5, false},
        {"integer sensitivity", [](UserDefaults& d) { d.setInteger(QStringLiteral("cornerPalmRejectionSensitivity.v1"), 0); },
         TapWaitingInterval::standard, 0.0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir rowDir;
        UserDefaults rowDefaults(QStringLiteral("d"), rowDir.path());
        row.store(rowDefaults);
        MultitouchService service(rowDefaults, std::make_shared<FakeContactProvider>(), {}, scheduler);
        EXPECT_EQ(service.tapWaitingInterval(), row.interval);
        EXPECT_EQ(service.cornerPalmRejection().sensitivity, row.sensitivity);
        EXPECT_EQ(service.isGestureEnabled(), row.enabled);
        EXPECT_EQ(service.status(), Status::stopped());
    }
}

TEST_F(MultitouchServiceTest, AnUnavailableProviderKeepsItsReasonUntilSwitchedOff)
{
    provider->startsAs = TrackpadContactProviderStatus::unavailable(QStringLiteral("No built-in touchpad was found."));
    auto service = makeService();
    service->startIfEnabled();
    EXPECT_EQ(service->status(), Status::unavailable(QStringLiteral("No built-in touchpad was found.")));
    EXPECT_EQ(liveMonitors, 0);

    // Unavailable is not listening: a start tries the provider again.
    service->start();
    EXPECT_EQ(provider->starts, 2);

    service->setGestureEnabled(false);
    EXPECT_EQ(service->status(), Status::stopped());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("gesturesEnabled")), false);
}

TEST_F(MultitouchServiceTest, SwitchingOnTwiceAddsNoSecondMonitorAndWritesNothing)
{
    auto service = makeService();
    service->startIfEnabled();
    EXPECT_EQ(service->status(), Status::listening());
    EXPECT_EQ(liveMonitors, 1);
    QSignalSpy enabled(service.get(), &MultitouchService::isGestureEnabledChanged);
    service->setGestureEnabled(true);
    service->start();
    EXPECT_EQ(liveMonitors, 1);
    EXPECT_EQ(provider->starts, 1);
    EXPECT_EQ(enabled.count(), 0);
    EXPECT_FALSE(defaults.contains(QStringLiteral("gesturesEnabled")));

    service->setGestureEnabled(false);
    EXPECT_EQ(liveMonitors, 0);
    EXPECT_EQ(provider->stops, 1);
    service->setGestureEnabled(true);
    EXPECT_EQ(liveMonitors, 1);
}

TEST_F(MultitouchServiceTest, ATapIsReportedOnceItsIntervalHasPassed)
{
    auto service = makeService();
    service->startIfEnabled();
    twoFingerTap(1.0);
    EXPECT_TRUE(taps.empty());
    scheduler.advanceBy(0.24);
    EXPECT_TRUE(taps.empty());
    scheduler.advanceBy(0.02);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(2, GestureKind::singleTap));
    EXPECT_EQ(service->lastGesture(), QStringLiteral("Detected 2-finger single tap"));
}

TEST_F(MultitouchServiceTest, AThirdTapIsReportedAtOnceInPlaceOfTheWaitingPair)
{
    auto service = makeService();
    service->startIfEnabled();
    twoFingerTap(1.0);
    scheduler.advanceBy(0.1);
    twoFingerTap(1.2);
    scheduler.advanceBy(0.1);
    twoFingerTap(1.4);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(2, GestureKind::tripleTap));
    EXPECT_EQ(service->lastGesture(), QStringLiteral("Detected 2-finger triple tap"));
    scheduler.advanceBy(1.0);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MultitouchServiceTest, ResultsInFlightAcrossAStopReportNothing)
{
    auto service = makeService();
    service->startIfEnabled();
    // A right-edge slide: the landing frame starts it, the next one steps down twice.
    provider->deliver({{1, {0.8, 0.5}}, {2, {0.9, 0.5}}}, 1.0);
    provider->deliver({{1, {0.8, 0.44}}, {2, {0.9, 0.44}}}, 1.01);
    service->stop();
    scheduler.settle();
    EXPECT_TRUE(slides.empty());
    EXPECT_FALSE(service->lastGesture());
}

TEST_F(MultitouchServiceTest, ATapOrClickComputedBeforeAStopReportsNothingAfterIt)
{
    auto service = makeService();
    service->startIfEnabled();
    // The tap's result is still on its way to the main thread when the service stops.
    provider->deliver({{1, {0.4, 0.5}}, {2, {0.6, 0.5}}}, 1.0);
    provider->deliver({}, 1.1);
    service->stop();
    service->start();
    scheduler.advanceBy(1.0);

    // A tap already waiting out its interval when the service stops.
    twoFingerTap(3.0);
    service->stop();
    service->start();
    scheduler.advanceBy(1.0);

    // A click whose release is on its way to the main thread.
    play(at(5.0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}));
    scheduler.settle();
    clickHandler({PhysicalClickEvent::Type::leftMouseDown, 5.01, 1});
    clickHandler({PhysicalClickEvent::Type::leftMouseUp, 5.05, 0});
    service->stop();
    service->start();
    scheduler.advanceBy(1.0);

    EXPECT_TRUE(taps.empty());
    EXPECT_FALSE(service->lastGesture());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(MultitouchServiceTest, APalmSettingChangeDropsTheWaitingTap)
{
    auto service = makeService();
    service->startIfEnabled();
    twoFingerTap(1.0);
    service->setCornerPalmRejectionEnabled(true);
    scheduler.advanceBy(1.0);
    EXPECT_TRUE(taps.empty());

    // The next tap counts again from one.
    twoFingerTap(3.0);
    scheduler.advanceBy(0.3);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(2, GestureKind::singleTap));
}

TEST_F(MultitouchServiceTest, TheTapWaitFollowsTheIntervalSetBeforeItBegan)
{
    auto service = makeService();
    service->startIfEnabled();
    service->setTapWaitingInterval(TapWaitingInterval::veryLong);
    twoFingerTap(1.0);
    // Waits already running keep their interval.
    service->setTapWaitingInterval(TapWaitingInterval::standard);
    scheduler.advanceBy(0.39);
    EXPECT_TRUE(taps.empty());
    scheduler.advanceBy(0.02);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MultitouchServiceTest, TipTapsAndCornerDrawsAreNamedWithoutFingerCounts)
{
    auto service = makeService();
    service->startIfEnabled();
    QSignalSpy gestures(service.get(), &MultitouchService::lastGestureChanged);

    // Two tip-taps to the left of a resting finger.
    play(at(1.0, {down(1, 0.5, 0.5)}));
    play(at(1.15, {down(2, 0.4, 0.5)}));
    play(at(1.25, {up(2)}));
    play(at(1.35, {down(3, 0.4, 0.5)}));
    play(at(1.45, {up(3)}));
    play(at(1.6, {up(1)}));
    scheduler.advanceBy(0.3);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(2, GestureKind::doubleTipTapLeft));

    // A finger resting top left while another draws a line up.
    play(at(3.0, {down(7, 0.1, 0.9)}));
    play(at(3.2, {down(8, 0.5, 0.5)}));
    for (const Point& p : polyline({{0.5, 0.5}, {0.5, 0.8}}))
        play(at(3.3, {move(8, p.x, p.y)}));
    play(at(3.5, {up(8)}));
    scheduler.settle();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], std::make_pair(AnchorCorner::topLeft, DrawPattern::lineUp));

    EXPECT_EQ(publishedGestures(gestures), (std::vector<std::optional<QString>>{
                                               QStringLiteral("Detected double tip-tap left"),
                                               QStringLiteral("Detected top left line up"),
                                           }));
}

TEST_F(MultitouchServiceTest, AnEdgeSlideIsReportedInItsFrameWithItsText)
{
    auto service = makeService();
    service->startIfEnabled();
    provider->deliver({{1, {0.8, 0.5}}, {2, {0.9, 0.5}}}, 1.0);
    provider->deliver({{1, {0.8, 0.44}}, {2, {0.9, 0.44}}}, 1.01);
    scheduler.settle();
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ(slides[0], std::make_tuple(2, EdgeSlideSide::right, -2));
    EXPECT_EQ(service->lastGesture(), QStringLiteral("Detected 2-finger right edge slide down"));
}

TEST_F(MultitouchServiceTest, TheFeedbackCountsDownFromFiveThenClears)
{
    auto service = makeService();
    service->startIfEnabled();
    QSignalSpy countdown(service.get(), &MultitouchService::gestureCountdownChanged);
    twoFingerTap(1.0);
    scheduler.advanceBy(0.3);
    ASSERT_EQ(service->lastGesture(), QStringLiteral("Detected 2-finger single tap"));
    scheduler.advanceBy(4.9);
    EXPECT_EQ(service->gestureCountdown(), 1);
    scheduler.advanceBy(0.2);
    EXPECT_FALSE(service->gestureCountdown());
    EXPECT_FALSE(service->lastGesture());

    std::vector<std::optional<int>> published;
    for (const auto& arguments : countdown)
        published.push_back(arguments.at(0).value<std::optional<int>>());
    EXPECT_EQ(published, (std::vector<std::optional<int>>{5, 4, 3, 2, 1, std::nullopt}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(MultitouchServiceTest, ANewGestureRestartsTheCountdown)
{
    auto service = makeService();
    service->startIfEnabled();
    twoFingerTap(1.0);
    scheduler.advanceBy(0.3);
    scheduler.advanceBy(2.5);
    EXPECT_EQ(service->gestureCountdown(), 3);

    // A three-finger tap.
    provider->deliver({{1, {0.4, 0.5}}, {2, {0.5, 0.5}}, {3, {0.6, 0.5}}}, 4.0);
    provider->deliver({}, 4.1);
    scheduler.advanceBy(0.26);
    EXPECT_EQ(service->lastGesture(), QStringLiteral("Detected 3-finger single tap"));
    EXPECT_EQ(service->gestureCountdown(), 5);
    // The first gesture's five seconds are over; the second's are not.
    scheduler.advanceBy(2.5);
    EXPECT_EQ(service->gestureCountdown(), 3);
    scheduler.advanceBy(2.6);
    EXPECT_FALSE(service->lastGesture());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(MultitouchServiceTest, StopClearsTheFeedbackAndEveryWait)
{
    auto service = makeService();
    service->startIfEnabled();
    twoFingerTap(1.0);
    scheduler.advanceBy(0.3);
    ASSERT_TRUE(service->lastGesture());
    twoFingerTap(2.0);
    service->setGestureEnabled(false);
    EXPECT_FALSE(service->lastGesture());
    EXPECT_FALSE(service->gestureCountdown());
    EXPECT_EQ(service->status(), Status::stopped());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // Switched off, startIfEnabled stays stopped.
    service->startIfEnabled();
    EXPECT_EQ(service->status(), Status::stopped());
    EXPECT_EQ(provider->starts, 1);
}

TEST_F(MultitouchServiceTest, ClicksOfEitherButtonCountIntoSequences)
{
    auto service = makeService();
    service->startIfEnabled();
    threeFingerClick(1.0);
    scheduler.advanceBy(0.26);
    threeFingerClick(2.0, true);
    scheduler.advanceBy(0.1);
    threeFingerClick(2.2);
    scheduler.advanceBy(0.1);
    // The third click of a sequence is reported at once.
    threeFingerClick(2.4);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], std::make_pair(3, GestureKind::singleSoftClick));
    EXPECT_EQ(taps[1], std::make_pair(3, GestureKind::tripleClick));
    EXPECT_EQ(service->lastGesture(), QStringLiteral("Detected 3-finger triple physical click (any pressure)"));

    // A one-finger click is no gesture.
    play(at(4.0, {down(1, 0.5, 0.5)}));
    scheduler.settle();
    clickHandler({PhysicalClickEvent::Type::leftMouseDown, 4.01, 1});
    clickHandler({PhysicalClickEvent::Type::leftMouseUp, 4.05, 0});
    scheduler.advanceBy(1.0);
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(MultitouchServiceTest, PhysicalClicksTakeTheirFingersFromTheFrames)
{
    auto service = makeService();
    service->startIfEnabled();
    provider->deliver({{1, {0.3, 0.3}}, {2, {0.5, 0.3}}, {3, {0.7, 0.3}}}, 1.0);
    scheduler.settle();
    clickHandler({PhysicalClickEvent::Type::leftMouseDown, 1.01, 1});
    clickHandler({PhysicalClickEvent::Type::pressure, 1.02, 2});
    clickHandler({PhysicalClickEvent::Type::leftMouseUp, 1.05, 1});
    provider->deliver({}, 1.06);
    scheduler.advanceBy(0.3);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(3, GestureKind::singleForceClick));
    EXPECT_EQ(service->lastGesture(), QStringLiteral("Detected 3-finger single deep click (stage 2)"));
}

TEST_F(MultitouchServiceTest, SettersStoreAndPublishOnlyChanges)
{
    auto service = makeService();
    QSignalSpy interval(service.get(), &MultitouchService::tapWaitingIntervalChanged);
    QSignalSpy palms(service.get(), &MultitouchService::cornerPalmRejectionChanged);
    service->setTapWaitingInterval(TapWaitingInterval::standard);
    EXPECT_EQ(interval.count(), 0);
    service->setTapWaitingInterval(TapWaitingInterval::long_);
    EXPECT_EQ(defaults.integerValue(QStringLiteral("tapWaitingInterval.v1")), 300);

    service->setCornerPalmRejectionSensitivity(0.5);
    EXPECT_EQ(palms.count(), 0);
    EXPECT_FALSE(defaults.contains(QStringLiteral("cornerPalmRejectionEnabled.v1")));
    service->setCornerPalmRejectionSensitivity(3);
    EXPECT_EQ(service->cornerPalmRejection().sensitivity, 1.0);
    EXPECT_EQ(defaults.numberValue(QStringLiteral("cornerPalmRejectionSensitivity.v1")), 1.0);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("cornerPalmRejectionEnabled.v1")), false);
    service->setCornerPalmRejectionEnabled(true);
    EXPECT_EQ(palms.count(), 2);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("cornerPalmRejectionEnabled.v1")), true);
}

TEST_F(MultitouchServiceTest, AGoneServiceLeavesTheProviderStoppedAndItsHandlerInert)
{
    auto service = makeService();
    service->startIfEnabled();
    twoFingerTap(1.0);
    service.reset();
    EXPECT_EQ(provider->stops, 1);
    provider->deliver({{1, {0.4, 0.5}}, {2, {0.6, 0.5}}}, 2.0);
    scheduler.advanceBy(1.0);
    EXPECT_TRUE(taps.empty());
}

} // namespace
} // namespace korvanta
