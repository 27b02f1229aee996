#include "engine/tip_tap_recognizer.h"
#include "engine/tip_tap_sequence_recognizer.h"

#include "touch_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanta {
namespace {

using Step = Expect<TipTapEvent>;
constexpr auto left = TipTapDirection::left;
constexpr auto right = TipTapDirection::right;

TEST(TipTapRecognizer, RecognisesTipTapsFrameByFrame)
{
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"a finger tapping to the right of the anchor",
         {{at(0, {down(1, 0.5, 0.5)})}, {at(0.15, {down(2, 0.54, 0.5)})}, {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
        {"a finger tapping to the left of the anchor",
         {{at(0, {down(1, 0.5, 0.5)})}, {at(0.15, {down(2, 0.46, 0.5)})}, {at(0.3, {up(2)}), TipTapEvent{1, left}}}},
        {"separated by exactly 0.035 to the right",
         {{at(0, {down(1, 0.02, 0.5)})}, {at(0.15, {down(2, 0.055, 0.2)})}, {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
        {"separated by exactly 0.035 to the left",
         {{at(0, {down(1, 0.055, 0.5)})}, {at(0.15, {down(2, 0.02, 0.9)})}, {at(0.3, {up(2)}), TipTapEvent{1, left}}}},
        {"separated by 0.02 is refused, even after it lifts",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.52, 0.5)})},
          {at(0.2, {move(2, 0.6, 0.5)})},
          {at(0.3, {up(2)})}}},
        {"the anchor rested exactly 0.12 s and the tap lasted exactly 0.24 s",
         {{at(0, {down(1, 0.5, 0.5)})}, {at(0.12, {down(2, 0.6, 0.5)})}, {at(0.36, {up(2)}), TipTapEvent{1, right}}}},
        {"a tap lasting 0.25 s gives nothing, and the anchor keeps resting for the next",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.125, {down(2, 0.6, 0.5)})},
          {at(0.375, {up(2)})},
          {at(0.4, {down(3, 0.6, 0.5)})},
          {at(0.5, {up(3)}), TipTapEvent{1, right}}}},
        {"a finger landing 0.10 s after the anchor is refused; the anchor then rests 0.12 s alone",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.1, {down(2, 0.6, 0.5)})},
          {at(0.125, {up(2)})},
          {at(0.2, {down(3, 0.6, 0.5)})},
          {at(0.23, {up(3)})},
          {at(0.25, {})},
          {at(0.37, {down(4, 0.6, 0.5)})},
          {at(0.45, {up(4)}), TipTapEvent{1, right}}}},
        {"the tapping finger moving exactly 0.055 still taps",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.04)})},
          {at(0.2, {move(2, 0.6, 0.095)})},
          {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
        {"the tapping finger moving 0.0551 spoils the tap",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.04)})},
          {at(0.2, {move(2, 0.6, 0.0951)})},
          {at(0.3, {up(2)})}}},
        {"an anchor creeping beyond 0.045 while alone starts its rest again",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.1, {move(1, 0.5, 0.546)})},
          {at(0.2, {down(2, 0.6, 0.5)})},
          {at(0.3, {up(2)})}}},
        {"an anchor moving exactly 0.045 while alone keeps its rest",
         {{at(0, {down(1, 0.5, 0.01)})},
          {at(0.1, {move(1, 0.5, 0.055)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
        {"an anchor drifting 0.04 a frame during the tap does not spoil it",
         {{at(0, {down(1, 0.3, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.18, {move(1, 0.3, 0.54)})},
          {at(0.21, {move(1, 0.3, 0.58)})},
          {at(0.24, {move(1, 0.3, 0.62)})},
          {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
        {"an anchor moving exactly 0.045 in one frame during the tap does not spoil it",
         {{at(0, {down(1, 0.3, 0)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.2, {move(1, 0.3, 0.045)})},
          {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
        {"the separation counts from where the anchor is now, not where it came to rest",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.05, {move(1, 0.54, 0.5)})},
          {at(0.15, {down(2, 0.505, 0.5)})},
          {at(0.3, {up(2)}), TipTapEvent{1, left}}}},
        {"an anchor jumping 0.05 in one frame during the tap spoils it",
         {{at(0, {down(1, 0.3, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.2, {move(1, 0.3, 0.55)})},
          {at(0.3, {up(2)})}}},
        {"a third finger discards everything",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.2, {down(3, 0.8, 0.5)})},
          {at(0.22, {up(3)})},
          {at(0.3, {up(2)})}}},
        {"all fingers lifting together discards everything",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.2, {up(1), up(2)})},
          {at(0.25, {down(3, 0.5, 0.5)})},
          {at(0.3, {down(4, 0.6, 0.5)})},
          {at(0.35, {up(4)})}}},
        {"the anchor lifting first makes the tapping finger the new anchor",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.2, {up(1)})},
          {at(0.25, {})},
          {at(0.375, {down(3, 0.4, 0.5)})},
          {at(0.45, {up(3)}), TipTapEvent{2, left}}}},
        {"two fingers landing together make no tip-tap",
         {{at(0, {down(1, 0.5, 0.5), down(2, 0.6, 0.5)})}, {at(0.2, {up(2)})}}},
        {"a finger swapped in for the anchor during the tap discards everything",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.2, {up(1), down(3, 0.5, 0.5)})},
          {at(0.25, {up(2)})},
          {at(0.3, {down(4, 0.6, 0.5)})},
          {at(0.35, {up(4)})}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TipTapRecognizer recognizer;
        TouchScript script;
        playSteps(recognizer, script, row.steps);
    }
}

TEST(TipTapRecognizer, ARepeatedIdentifierIsOneFinger)
{
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"the anchor repeated keeps resting",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.05, {down(1, 0.5, 0.5)})},
          {at(0.1, {up(1), down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5)})},
          {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
        {"the tapping finger repeated is still one tapping finger",
         {{at(0, {down(1, 0.5, 0.5)})},
          {at(0.15, {down(2, 0.6, 0.5), down(2, 0.6, 0.5)})},
          {at(0.3, {up(2)}), TipTapEvent{1, right}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TipTapRecognizer recognizer;
        TouchScript script;
        playSteps(recognizer, script, row.steps);
    }
}

TEST(TipTapRecognizer, AFingerStraightAboveTheAnchorTapsToTheRight)
{
    TipTapRecognizer recognizer(0.12, 0.24, 0, 0.055, 0.045);
    const DistinctTouchSamples anchor(TouchSamples{{1, {0.5, 0.5}}});
    const DistinctTouchSamples tapping(TouchSamples{{1, {0.5, 0.5}}, {2, {0.5, 0.8}}});
    EXPECT_EQ(recognizer.process(anchor, 0), std::nullopt);
    EXPECT_EQ(recognizer.process(tapping, 0.15), std::nullopt);
    EXPECT_EQ(recognizer.process(anchor, 0.3), (TipTapEvent{1, right}));
}

TEST(TipTapSequenceRecognizer, CountsTipTapsBesideTheSameAnchorAndSide)
{
    struct Call {
        TipTapEvent event;
        double timestamp;
        TipTapSequence expected;
    };
    struct Row {
        std::string name;
        std::vector<Call> calls;
    };
    const std::vector<Row> rows = {
        {"four to the right count 1, 2, 3 and stay at 3",
         {{{7, right}, 0.0, {7, right, 1}},
          {{7, right}, 0.2, {7, right, 2}},
          {{7, right}, 0.4, {7, right, 3}},
          {{7, right}, 0.6, {7, right, 3}}}},
        {"a tip-tap to the other side starts again",
         {{{7, right}, 0.0, {7, right, 1}}, {{7, right}, 0.2, {7, right, 2}}, {{7, left}, 0.3, {7, left, 1}}}},
        {"a tip-tap beside another anchor starts again",
         {{{7, right}, 0.0, {7, right, 1}}, {{8, right}, 0.2, {8, right, 1}}}},
        {"exactly 0.25 s after the last continues",
         {{{7, left}, 0.125, {7, left, 1}}, {{7, left}, 0.375, {7, left, 2}}}},
        {"later than 0.25 s starts again",
         {{{7, left}, 0.125, {7, left, 1}}, {{7, left}, 0.390625, {7, left, 1}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TipTapSequenceRecognizer recognizer;
        for (const Call& call : row.calls)
            EXPECT_EQ(recognizer.process(call.event, call.timestamp), call.expected);
    }
}

TEST(TipTapSequenceRecognizer, FinalizeClaimsOnlyTheSequenceItHolds)
{
    TipTapSequenceRecognizer recognizer;
    recognizer.process({7, right}, 0.0);
    recognizer.process({7, right}, 0.1);

    EXPECT_EQ(recognizer.finalize({7, right, 1}), std::nullopt);
    EXPECT_EQ(recognizer.finalize({7, left, 2}), std::nullopt);
    EXPECT_EQ(recognizer.finalize({8, right, 2}), std::nullopt);
    EXPECT_EQ(recognizer.finalize({7, right, 2}), (TipTapSequence{7, right, 2}));
    EXPECT_EQ(recognizer.finalize({7, right, 2}), std::nullopt);
    EXPECT_EQ(recognizer.process({7, right}, 0.2), (TipTapSequence{7, right, 1}));

    recognizer.reset();
    EXPECT_EQ(recognizer.finalize({7, right, 1}), std::nullopt);
    EXPECT_EQ(recognizer.process({7, right}, 0.3), (TipTapSequence{7, right, 1}));
}

TEST(TipTapSequenceRecognizer, KeepsItsIntervalAcrossReset)
{
    TipTapSequenceRecognizer recognizer(0.4);
    recognizer.reset();
    EXPECT_EQ(recognizer.maximumInterval, 0.4);
    recognizer.process({7, right}, 0.0);
    EXPECT_EQ(recognizer.process({7, right}, 0.375), (TipTapSequence{7, right, 2}));
}

} // namespace
} // namespace korvanta
