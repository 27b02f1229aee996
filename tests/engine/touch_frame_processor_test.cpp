#include "engine/touch_frame_processor.h"

#include "strokes.h"
#include "touch_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace korvanta {
namespace {

constexpr auto soft = PhysicalClickPressure::soft;
constexpr auto force = PhysicalClickPressure::force;
const CornerPalmRejectionSettings palmsRejected{true, 0.5};

class TouchFrameProcessorTest : public testing::Test {
protected:
    // Frames are received at their own timestamps unless a test says otherwise.
    FrameRecognition feed(const ScriptedFrame& scripted) { return feed(scripted, scripted.timestamp); }

    FrameRecognition feed(const ScriptedFrame& scripted, double receivedAt)
    {
        const TrackpadContactFrame frame = script.frame(scripted);
        return processor.process(frame.samples, frame.timestamp, receivedAt);
    }

    // A two-finger tap in the middle of the surface; returns the lift's result.
    FrameRecognition tap(double from, double to, std::int32_t firstID = 1)
    {
        EXPECT_TRUE(feed(at(from, {down(firstID, 0.4, 0.5), down(firstID + 1, 0.6, 0.5)})).isEmpty());
        return feed(at(to, {up(firstID), up(firstID + 1)}));
    }

    // A tip-tap to the right of a finger resting at the middle; returns the tap's lift result.
    FrameRecognition tipTap(double from, std::int32_t anchorID = 1, std::int32_t tappingID = 2)
    {
        feed(at(from, {down(anchorID, 0.5, 0.5)}));
        feed(at(from + 0.15, {down(tappingID, 0.6, 0.5)}));
        return feed(at(from + 0.25, {up(tappingID)}));
    }

    std::optional<TouchFrameProcessor::CompletedPhysicalClick> click(double downAt, double upAt, bool forceStage = false)
    {
        processor.beginPhysicalClick(downAt);
        if (forceStage)
            processor.registerPressureStage(2);
        return processor.completePhysicalClick(upAt);
    }

    static TouchFrameProcessor::CompletedPhysicalClick completed(int fingers, int clicks,
                                                                 std::optional<PhysicalClickPressure> pressure,
                                                                 std::uint64_t generation)
    {
        return {{fingers, clicks, pressure}, generation};
    }

    TouchFrameProcessor processor;
    TouchScript script;
};

TEST_F(TouchFrameProcessorTest, FeedsEveryRecognizerAndStampsTheGeneration)
{
    const FrameRecognition tapped = tap(0, 0.1);
    EXPECT_EQ(tapped.tapSequence, (TapSequence{2, 1}));
    EXPECT_EQ(tapped.generation, 0u);
    EXPECT_FALSE(tapped.isEmpty());

    const FrameRecognition tipTapped = tipTap(1.0);
    EXPECT_EQ(tipTapped.tipTapSequence, (TipTapSequence{1, TipTapDirection::right, 1}));
    feed(at(1.3, {down(3, 0.6, 0.5)}));
    EXPECT_EQ(feed(at(1.4, {up(3)})).tipTapSequence, (TipTapSequence{1, TipTapDirection::right, 2}));
    feed(at(1.6, {up(1)}));

    feed(at(2.0, {down(5, 0.1, 0.5), down(6, 0.2, 0.5)}));
    EXPECT_EQ(feed(at(2.01, {move(5, 0.1, 0.56), move(6, 0.2, 0.56)})).edgeSlide, (EdgeSlideEvent{2, EdgeSlideSide::left, 2}));
    feed(at(2.1, {up(5), up(6)}));

    feed(at(3.0, {down(7, 0.1, 0.9)}));
    feed(at(3.2, {down(8, 0.5, 0.5)}));
    for (const Point& p : polyline({{0.5, 0.5}, {0.5, 0.8}}))
        feed(at(3.3, {move(8, p.x, p.y)}));
    EXPECT_EQ(feed(at(3.5, {up(8)})).anchorDraw, (AnchorDrawEvent{AnchorCorner::topLeft, DrawPattern::lineUp}));
}

TEST_F(TouchFrameProcessorTest, TheTapIntervalReachesTapsAndTipTapsButNotClicks)
{
    EXPECT_EQ(processor.maximumTapInterval(), 0.25);
    EXPECT_EQ(processor.maximumTipTapInterval(), 0.25);
    processor.setMaximumTapInterval(0.4);
    EXPECT_EQ(processor.maximumTapInterval(), 0.4);
    EXPECT_EQ(processor.maximumTipTapInterval(), 0.4);
    EXPECT_EQ(processor.maximumClickInterval(), 0.25);

    EXPECT_EQ(tap(0, 0.05).tapSequence, (TapSequence{2, 1}));
    EXPECT_EQ(tap(0.3, 0.4).tapSequence, (TapSequence{2, 2}));

    // Kept across a reset.
    processor.reset();
    EXPECT_EQ(processor.maximumTapInterval(), 0.4);
    EXPECT_EQ(processor.maximumTipTapInterval(), 0.4);
}

TEST_F(TouchFrameProcessorTest, APalmSettingChangeWhileFingersAreDownIgnoresThemUntilTheyLift)
{
    feed(at(0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}));
    processor.setCornerPalmRejection(palmsRejected);
    EXPECT_FALSE(processor.isCurrent(0));
    EXPECT_TRUE(processor.isCurrent(1));

    EXPECT_EQ(feed(at(0.05, {down(3, 0.5, 0.3)})), FrameRecognition::empty());
    // This lift would complete a tap; it only ends the suppression.
    EXPECT_EQ(feed(at(0.1, {up(1), up(2), up(3)})), FrameRecognition::empty());

    const FrameRecognition next = tap(0.2, 0.3, 4);
    EXPECT_EQ(next.tapSequence, (TapSequence{2, 1}));
    EXPECT_EQ(next.generation, 1u);
}

TEST_F(TouchFrameProcessorTest, APalmSettingChangeJudgesEveryContactAfreshOnceAllHaveLifted)
{
    processor.setCornerPalmRejection(palmsRejected);
    feed(at(0, {down(1, 0.5, 0.5)}));
    processor.setCornerPalmRejection({true, 0.6});
    feed(at(0.1, {up(1)}));

    // The same identifier, landing in a corner now, is a palm.
    feed(at(0.2, {down(1, 0.05, 0.05), down(2, 0.4, 0.5), down(3, 0.6, 0.5)}));
    EXPECT_EQ(feed(at(0.3, {up(1), up(2), up(3)})).tapSequence, (TapSequence{2, 1}));
}

TEST_F(TouchFrameProcessorTest, APalmSettingChangeWithNothingDownSuppressesNothing)
{
    tap(0, 0.05);
    processor.setCornerPalmRejection(palmsRejected);
    const FrameRecognition next = tap(0.1, 0.15, 3);
    // The new generation forgot the first tap.
    EXPECT_EQ(next.tapSequence, (TapSequence{2, 1}));
    EXPECT_EQ(next.generation, 1u);
}

TEST_F(TouchFrameProcessorTest, TheSamePalmSettingsKeepTheGeneration)
{
    processor.setCornerPalmRejection(CornerPalmRejectionSettings{});
    EXPECT_TRUE(processor.isCurrent(0));
    processor.setCornerPalmRejection(palmsRejected);
    processor.setCornerPalmRejection(palmsRejected);
    EXPECT_TRUE(processor.isCurrent(1));
}

TEST_F(TouchFrameProcessorTest, PalmsAreFilteredBeforeTheRecognizers)
{
    processor.setCornerPalmRejection(palmsRejected);
    feed(at(0, {down(9, 0.05, 0.05)}));
    // A palm resting in a corner does not make a two-finger tap a three-finger one.
    feed(at(0.1, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}));
    EXPECT_EQ(feed(at(0.2, {up(1), up(2)})).tapSequence, (TapSequence{2, 1}));
}

TEST_F(TouchFrameProcessorTest, AClickSuppressesGesturesUntilEveryContactHasLifted)
{
    processor.setCornerPalmRejection(palmsRejected);
    feed(at(0, {down(9, 0.05, 0.05)}));
    feed(at(0.1, {down(1, 0.1, 0.5), down(2, 0.2, 0.5)}));
    processor.beginPhysicalClick(0.15);

    // Fingers sliding along the edge after the press make no slide.
    EXPECT_EQ(feed(at(0.2, {move(1, 0.1, 0.6), move(2, 0.2, 0.6)})), FrameRecognition::empty());
    EXPECT_EQ(processor.completePhysicalClick(0.22), completed(2, 1, soft, 1));
    // The fingers lift, but the palm is still down: still suppressed.
    EXPECT_EQ(feed(at(0.25, {up(1), up(2)})), FrameRecognition::empty());
    // The ending frame itself yields nothing either.
    EXPECT_EQ(feed(at(0.3, {up(9)})), FrameRecognition::empty());

    feed(at(0.4, {down(3, 0.1, 0.5), down(4, 0.2, 0.5)}));
    EXPECT_EQ(feed(at(0.41, {move(3, 0.1, 0.56), move(4, 0.2, 0.56)})).edgeSlide,
              (EdgeSlideEvent{2, EdgeSlideSide::left, 2}));
}

TEST_F(TouchFrameProcessorTest, AClickCancelsTheTapContactAndTipTapsButKeepsAWaitingTapSequence)
{
    processor.setMaximumTapInterval(0.5);
    EXPECT_EQ(tap(0, 0.05).tapSequence, (TapSequence{2, 1}));
    EXPECT_EQ(tipTap(0.1, 3, 4).tipTapSequence, (TipTapSequence{3, TipTapDirection::right, 1}));

    // The resting finger and a new one press the button.
    feed(at(0.36, {down(5, 0.7, 0.5)}));
    processor.beginPhysicalClick(0.37);
    // The waiting tip-tap is gone as soon as the button goes down.
    EXPECT_EQ(processor.finalizeTipTap({3, TipTapDirection::right, 1}, 0), std::nullopt);
    processor.completePhysicalClick(0.4);
    EXPECT_TRUE(feed(at(0.42, {up(3), up(5)})).isEmpty());

    // The long contact of the pressing fingers was abandoned, not failed, so
    // the tap sequence from before it still waits.
    EXPECT_EQ(tap(0.44, 0.48, 7).tapSequence, (TapSequence{2, 2}));
}

// The look-back runs on the reception times (system uptime), which here
// differ from the frames' own clock.
TEST_F(TouchFrameProcessorTest, AClickMakesTheFingersThatLandAfterItRestAnew)
{
    // A finger resting in a corner, a second one landing: a tip-tap and a
    // corner drawing have both begun when the button goes down.
    feed(at(0, {down(1, 0.1, 0.9)}));
    feed(at(0.2, {down(2, 0.5, 0.5)}));
    processor.beginPhysicalClick(0.25);
    EXPECT_TRUE(feed(at(0.3, {up(1), up(2)})).isEmpty());

    // The same fingers landing again have rested too briefly for either.
    EXPECT_TRUE(feed(at(0.35, {down(1, 0.1, 0.9)})).isEmpty());
    EXPECT_TRUE(feed(at(0.4, {down(2, 0.5, 0.5)})).isEmpty());
    for (const Point& p : polyline({{0.5, 0.5}, {0.5, 0.8}}))
        EXPECT_TRUE(feed(at(0.42, {move(2, p.x, p.y)})).isEmpty());
    EXPECT_TRUE(feed(at(0.45, {up(2)})).isEmpty());
}

TEST_F(TouchFrameProcessorTest, AClickTakesItsFingersFromTheLastFrameWithin012Seconds)
{
    feed(at(0.1, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}), 0.4);
    feed(at(0.2, {move(1, 0.4, 0.51)}), 0.5);
    feed(at(0.25, {up(1), up(2)}), 0.55);
    EXPECT_EQ(click(0.5 + 0.12, 0.7), completed(2, 1, soft, 0));
}

TEST_F(TouchFrameProcessorTest, AClickLaterThan012SecondsAfterTheLastFingersIsIgnored)
{
    feed(at(12.4, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}), 0.4);
    feed(at(12.5, {move(1, 0.4, 0.51)}), 0.5);
    feed(at(12.55, {up(1), up(2)}), 0.55);
    EXPECT_EQ(click(0.63, 0.7), std::nullopt);
}

TEST_F(TouchFrameProcessorTest, PalmsAloneAfterTheFingersLeaveNoFingersToLookBackOn)
{
    processor.setCornerPalmRejection(palmsRejected);
    feed(at(0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}), 10.0);
    EXPECT_EQ(click(10.01, 10.02), completed(2, 1, soft, 1));
    feed(at(0.03, {up(1), up(2)}), 10.03);
    feed(at(0.04, {down(9, 0.95, 0.05)}), 10.04);
    feed(at(0.06, {up(9)}), 10.06);

    // Within 0.12 s of the fingers, but a palm came after them.
    EXPECT_EQ(click(10.1, 10.11), std::nullopt);
    feed(at(0.15, {down(3, 0.4, 0.5), down(4, 0.6, 0.5)}), 10.15);
    EXPECT_EQ(click(10.16, 10.17), completed(2, 2, soft, 1));
}

TEST_F(TouchFrameProcessorTest, AClickWithOnlyPalmsDownStartsNothingAndKeepsTheSequence)
{
    processor.setCornerPalmRejection(palmsRejected);
    feed(at(0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}));
    EXPECT_EQ(click(0.01, 0.02), completed(2, 1, soft, 1));
    feed(at(0.03, {up(1), up(2)}));

    // Within the look-back of the fingers, but the palm came after them.
    feed(at(0.04, {down(9, 0.95, 0.05)}));
    EXPECT_EQ(click(0.1, 0.105), std::nullopt);
    feed(at(0.11, {up(9)}));

    feed(at(0.15, {down(3, 0.4, 0.5), down(4, 0.6, 0.5)}));
    EXPECT_EQ(click(0.16, 0.17), completed(2, 2, soft, 1));
}

TEST_F(TouchFrameProcessorTest, AOneFingerClickBreaksTheSequence)
{
    feed(at(0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}));
    EXPECT_EQ(click(0.05, 0.1), completed(2, 1, soft, 0));
    feed(at(0.12, {up(1), up(2)}));
    feed(at(0.13));

    feed(at(0.15, {down(3, 0.5, 0.5)}));
    EXPECT_EQ(click(0.16, 0.17), std::nullopt);
    feed(at(0.18, {up(3)}));

    feed(at(0.2, {down(4, 0.4, 0.5), down(5, 0.6, 0.5)}));
    EXPECT_EQ(click(0.21, 0.22), completed(2, 1, soft, 0));
    EXPECT_EQ(processor.finalizePhysicalClick({2, 2, soft}, 0), std::nullopt);
}

// Older pads report the button in the frame that still holds one finger and
// the second finger a frame later; the click counts one finger and reports
// nothing, but the fingers that pressed the button make no tap either.
TEST_F(TouchFrameProcessorTest, AContactDuringWhichTheButtonWentDownIsNeverATap)
{
    feed(at(0, {down(1, 0.4, 0.5)}));
    processor.beginPhysicalClick(0.01);
    EXPECT_TRUE(feed(at(0.025, {down(2, 0.6, 0.5)})).isEmpty());
    EXPECT_EQ(processor.completePhysicalClick(0.08), std::nullopt);
    EXPECT_TRUE(feed(at(0.1, {up(1), up(2)})).isEmpty());
    EXPECT_EQ(processor.finalize({2, 1}, 0), std::nullopt);

    // The next contact taps again.
    EXPECT_EQ(tap(0.3, 0.4, 3).tapSequence, (TapSequence{2, 1}));
}

TEST_F(TouchFrameProcessorTest, ARepeatedIdentifierIsOneFingerOfAClick)
{
    feed(at(0, {down(1, 0.4, 0.5), down(1, 0.4, 0.5)}));
    EXPECT_EQ(click(0.05, 0.1), std::nullopt);
    feed(at(0.2, {up(1)}));

    feed(at(0.3, {down(2, 0.4, 0.5), down(3, 0.6, 0.5), down(3, 0.6, 0.5)}));
    EXPECT_EQ(click(0.35, 0.4), completed(2, 1, soft, 0));
}

// A provider may hand over what the device never measured; such a sample is
// no finger, and what is left of the frame is judged as usual.
TEST_F(TouchFrameProcessorTest, SamplesWithoutAFinitePositionAreNoFingers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<Point> unmeasured = {{nan, 0.5}, {0.5, nan}, {infinity, 0.5}, {0.5, -infinity}};
    for (std::size_t i = 0; i < unmeasured.size(); ++i) {
        SCOPED_TRACE(i);
        const auto id = static_cast<std::int32_t>(10 * i);
        const double t = static_cast<double>(i);
        feed(at(t, {down(id, 0.4, 0.5), down(id + 1, 0.6, 0.5), down(id + 2, unmeasured[i].x, unmeasured[i].y)}));
        EXPECT_EQ(feed(at(t + 0.1, {up(id), up(id + 1), up(id + 2)})).tapSequence, (TapSequence{2, 1}));
    }

    // A frame of nothing but such samples is the lift of every finger.
    feed(at(10, {down(50, 0.4, 0.5), down(51, 0.6, 0.5)}));
    EXPECT_EQ(feed(at(10.1, {up(50), up(51), down(52, nan, nan)})).tapSequence, (TapSequence{2, 1}));
}

// Every contact the pad reports reaches the recognisers, however many there are.
TEST_F(TouchFrameProcessorTest, TwentyFingersTapAsTwenty)
{
    ScriptedFrame landing = at(0);
    ScriptedFrame lifting = at(0.1);
    for (std::int32_t id = 1; id <= 20; ++id) {
        landing.changes.push_back(down(id, 0.04 * id, 0.5));
        lifting.changes.push_back(up(id));
    }
    feed(landing);
    EXPECT_EQ(feed(lifting).tapSequence, (TapSequence{20, 1}));
}

TEST_F(TouchFrameProcessorTest, PressureStageTwoMarksOnlyAPendingClick)
{
    feed(at(0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5), down(3, 0.5, 0.3)}));
    processor.registerPressureStage(2);
    processor.beginPhysicalClick(0.05);
    processor.registerPressureStage(1);
    EXPECT_EQ(processor.completePhysicalClick(0.1), completed(3, 1, soft, 0));
    EXPECT_EQ(processor.completePhysicalClick(0.11), std::nullopt);

    processor.beginPhysicalClick(0.2);
    processor.registerPressureStage(3);
    EXPECT_EQ(processor.completePhysicalClick(0.25), completed(3, 2, std::nullopt, 0));
    EXPECT_EQ(click(0.3, 0.35, true), completed(3, 3, std::nullopt, 0));
}

TEST_F(TouchFrameProcessorTest, ForceClicksOnlyStayForce)
{
    feed(at(0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}));
    EXPECT_EQ(click(0.05, 0.1, true), completed(2, 1, force, 0));
    EXPECT_EQ(click(0.2, 0.25, true), completed(2, 2, force, 0));
    EXPECT_EQ(processor.finalizePhysicalClick({2, 2, force}, 0), (PhysicalClickSequence{2, 2, force}));
    EXPECT_EQ(processor.finalizePhysicalClick({2, 2, force}, 0), std::nullopt);
}

TEST_F(TouchFrameProcessorTest, FinalizeClaimsOnlyForTheCurrentGeneration)
{
    tap(0, 0.05);
    EXPECT_EQ(tipTap(0.1, 3, 4).tipTapSequence, (TipTapSequence{3, TipTapDirection::right, 1}));
    feed(at(0.4, {down(5, 0.4, 0.5), down(6, 0.6, 0.5)}));
    click(0.45, 0.5);

    processor.reset();
    EXPECT_FALSE(processor.isCurrent(0));
    EXPECT_EQ(processor.finalize({2, 1}, 0), std::nullopt);
    EXPECT_EQ(processor.finalizeTipTap({3, TipTapDirection::right, 1}, 0), std::nullopt);
    EXPECT_EQ(processor.finalizePhysicalClick({2, 1, soft}, 0), std::nullopt);

    // Equal values recognised in the new generation are claimed only with it.
    script = TouchScript();
    EXPECT_EQ(tap(1.0, 1.05, 11).generation, 1u);
    EXPECT_EQ(processor.finalize({2, 1}, 0), std::nullopt);
    EXPECT_EQ(processor.finalize({2, 1}, 1), (TapSequence{2, 1}));
    EXPECT_EQ(tipTap(1.1, 3, 4).tipTapSequence, (TipTapSequence{3, TipTapDirection::right, 1}));
    EXPECT_EQ(processor.finalizeTipTap({3, TipTapDirection::right, 1}, 0), std::nullopt);
    EXPECT_EQ(processor.finalizeTipTap({3, TipTapDirection::right, 1}, 1), (TipTapSequence{3, TipTapDirection::right, 1}));
    feed(at(1.4, {down(5, 0.4, 0.5)}));
    EXPECT_EQ(click(1.45, 1.5), completed(2, 1, soft, 1));
    EXPECT_EQ(processor.finalizePhysicalClick({2, 1, soft}, 0), std::nullopt);
    EXPECT_EQ(processor.finalizePhysicalClick({2, 1, soft}, 1), (PhysicalClickSequence{2, 1, soft}));
}

TEST_F(TouchFrameProcessorTest, ResetEndsBothSuppressionsAndKeepsThePalmSettings)
{
    feed(at(0, {down(1, 0.4, 0.5), down(2, 0.6, 0.5)}));
    processor.setCornerPalmRejection(palmsRejected);
    processor.reset();
    EXPECT_TRUE(processor.isCurrent(2));

    // The fingers still down now begin a contact the recognisers see.
    feed(at(0.05, {move(1, 0.4, 0.51)}));
    EXPECT_EQ(feed(at(0.1, {up(1), up(2)})).tapSequence, (TapSequence{2, 1}));

    feed(at(0.5, {down(3, 0.4, 0.5), down(4, 0.6, 0.5)}));
    processor.beginPhysicalClick(0.5);
    processor.reset();
    EXPECT_EQ(processor.completePhysicalClick(0.55), std::nullopt);
    feed(at(0.6, {move(3, 0.4, 0.51)}));
    EXPECT_EQ(feed(at(0.65, {up(3), up(4)})).tapSequence, (TapSequence{2, 1}));

    feed(at(1.0, {down(9, 0.05, 0.05), down(5, 0.4, 0.5), down(6, 0.6, 0.5)}));
    EXPECT_EQ(feed(at(1.1, {up(9), up(5), up(6)})).tapSequence, (TapSequence{2, 1}));
}

TEST(FrameRecognition, IsEmptyIgnoresTheGeneration)
{
    EXPECT_TRUE(FrameRecognition::empty().isEmpty());
    EXPECT_EQ(FrameRecognition::empty().generation, 0u);
    FrameRecognition later;
    later.generation = 7;
    EXPECT_TRUE(later.isEmpty());
    later.edgeSlide = EdgeSlideEvent{2, EdgeSlideSide::right, -1};
    EXPECT_FALSE(later.isEmpty());
}

} // namespace
} // namespace korvanta
