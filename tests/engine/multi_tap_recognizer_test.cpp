#include "engine/multi_tap_recognizer.h"

#include "touch_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanta {
namespace {

using Step = Expect<TapSequence>;

// A two-finger tap from `from` to `to` at rest in the middle of the surface.
std::vector<Step> twoFingerTap(double from, double to, std::optional<TapSequence> result)
{
    return {{at(from, {down(1, 0.25, 0.5), down(2, 0.45, 0.5)})}, {at(to, {up(1), up(2)}), result}};
}

void play(MultiTapRecognizer& recognizer, TouchScript& script, const std::vector<Step>& steps)
{
    playSteps(recognizer, script, steps);
}

TEST(MultiTapRecognizer, RecognisesTapsFrameByFrame)
{
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"two fingers lifted after exactly 0.24 s tap", twoFingerTap(1.0, 1.24, TapSequence{2, 1})},
        {"lifted after 0.25 s is no tap", twoFingerTap(1.0, 1.25, std::nullopt)},
        {"a finger moving exactly 0.055 still taps",
         {{at(0, {down(1, 0.04, 0.5), down(2, 0.45, 0.5)})},
          {at(0.05, {move(1, 0.095, 0.5)})},
          {at(0.1, {up(1), up(2)}), TapSequence{2, 1}}}},
        {"a finger moving 0.0551 spoils the tap",
         {{at(0, {down(1, 0.04, 0.5), down(2, 0.45, 0.5)})},
          {at(0.05, {move(1, 0.0951, 0.5)})},
          {at(0.1, {up(1), up(2)})}}},
        {"a finger that moved too far and came back still spoils",
         {{at(0, {down(1, 0.25, 0.5), down(2, 0.45, 0.5)})},
          {at(0.05, {move(2, 0.45, 0.6)})},
          {at(0.08, {move(2, 0.45, 0.5)})},
          {at(0.1, {up(1), up(2)})}}},
        {"four taps in the interval count to three and stay there",
         concat({twoFingerTap(0, 0.05, TapSequence{2, 1}), twoFingerTap(0.2, 0.25, TapSequence{2, 2}),
                 twoFingerTap(0.4, 0.45, TapSequence{2, 3}), twoFingerTap(0.6, 0.65, TapSequence{2, 3})})},
        {"a tap ending exactly 0.25 s after the last continues the sequence",
         concat({twoFingerTap(0, 0.125, TapSequence{2, 1}), twoFingerTap(0.25, 0.375, TapSequence{2, 2})})},
        {"a tap ending later than 0.25 s after the last starts a new sequence",
         concat({twoFingerTap(0, 0.125, TapSequence{2, 1}), twoFingerTap(0.25, 0.390625, TapSequence{2, 1})})},
        {"a one-finger tap yields nothing and drops the waiting sequence",
         concat({twoFingerTap(0, 0.05, TapSequence{2, 1}),
                 {{at(0.0625, {down(3, 0.5, 0.5)})}, {at(0.1, {up(3)})}},
                 twoFingerTap(0.15, 0.2, TapSequence{2, 1})})},
        {"a spoilt contact drops the waiting sequence",
         concat({twoFingerTap(0, 0.05, TapSequence{2, 1}),
                 {{at(0.0625, {down(3, 0.25, 0.5), down(4, 0.45, 0.5)})},
                  {at(0.08, {move(3, 0.25, 0.7)})},
                  {at(0.1, {up(3), up(4)})}},
                 twoFingerTap(0.15, 0.2, TapSequence{2, 1})})},
        {"a three-finger tap after a two-finger tap starts its own sequence",
         concat({twoFingerTap(0, 0.05, TapSequence{2, 1}),
                 {{at(0.1, {down(3, 0.2, 0.5), down(4, 0.4, 0.5), down(5, 0.6, 0.5)})},
                  {at(0.15, {up(3), up(4), up(5)}), TapSequence{3, 1}}}})},
        {"six fingers tap: no upper bound",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5), down(3, 0.3, 0.5), down(4, 0.4, 0.5), down(5, 0.5, 0.5),
                  down(6, 0.6, 0.5)})},
          {at(0.1, {up(1), up(2), up(3), up(4), up(5), up(6)}), TapSequence{6, 1}}}},
        {"fingers landing one after another count at their most at once",
         {{at(0, {down(1, 0.25, 0.5)})},
          {at(0.02, {down(2, 0.45, 0.5)})},
          {at(0.04, {down(3, 0.65, 0.5)})},
          {at(0.08, {up(3)})},
          {at(0.1, {up(1), up(2)}), TapSequence{3, 1}}}},
        {"a finger replaced in one frame continues the contact at the same count",
         {{at(0, {down(1, 0.25, 0.5), down(2, 0.45, 0.5)})},
          {at(0.04, {up(2), down(3, 0.8, 0.2)})},
          {at(0.08, {move(3, 0.84, 0.2)})},
          {at(0.1, {up(1), up(3)}), TapSequence{2, 1}}}},
        {"a finger that lifts and lands again joins the same contact",
         {{at(0, {down(1, 0.25, 0.5), down(2, 0.45, 0.5)})},
          {at(0.04, {up(2)})},
          {at(0.06, {down(3, 0.45, 0.5)})},
          {at(0.1, {up(1), up(3)}), TapSequence{2, 1}}}},
        {"an empty frame while nothing touches changes nothing",
         concat({{{at(0)}, {at(0.01)}}, twoFingerTap(0.02, 0.1, TapSequence{2, 1})})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MultiTapRecognizer recognizer;
        TouchScript script;
        play(recognizer, script, row.steps);
    }
}

TEST(MultiTapRecognizer, FollowsTheFingersStillDownAfterManyHaveComeAndGone)
{
    // Forty fingers land and lift beside a resting one within one contact;
    // the resting finger is still measured from where it first touched.
    for (const bool restingFingerMoves : {false, true}) {
        SCOPED_TRACE(restingFingerMoves ? "resting finger moves" : "resting finger stays");
        // Creeping 0.04 early on and 0.04 more at the end adds up to too far.
        std::vector<Step> steps{{at(0, {down(1, 0.25, 0.5)})},
                                {at(0.001, {move(1, restingFingerMoves ? 0.29 : 0.25, 0.5)})}};
        for (std::int32_t id = 100; id < 140; ++id) {
            const double t = 0.002 * (id - 99);
            steps.push_back({at(t, {down(id, 0.6, 0.5)})});
            steps.push_back({at(t + 0.001, {up(id)})});
        }
        steps.push_back({at(0.1, {move(1, restingFingerMoves ? 0.33 : 0.26, 0.5), down(200, 0.6, 0.5)})});
        steps.push_back({at(0.12, {up(1), up(200)}),
                         restingFingerMoves ? std::nullopt : std::optional(TapSequence{2, 1})});
        MultiTapRecognizer recognizer;
        TouchScript script;
        play(recognizer, script, steps);
    }
}

TEST(MultiTapRecognizer, ARepeatedIdentifierIsOneFinger)
{
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"one finger twice is a one-finger tap", {{at(0, {down(1, 0.25, 0.5), down(1, 0.25, 0.5)})}, {at(0.1, {up(1)})}}},
        {"a repeat elsewhere on the surface neither adds a finger nor moves it",
         {{at(0, {down(1, 0.25, 0.5), down(2, 0.45, 0.5), down(2, 0.9, 0.9)})},
          {at(0.1, {up(1), up(2)}), TapSequence{2, 1}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MultiTapRecognizer recognizer;
        TouchScript script;
        play(recognizer, script, row.steps);
    }
}

TEST(MultiTapRecognizer, FinalizeClaimsOnlyTheSequenceItHolds)
{
    MultiTapRecognizer recognizer;
    TouchScript script;
    play(recognizer, script, concat({twoFingerTap(0, 0.05, TapSequence{2, 1}), twoFingerTap(0.1, 0.15, TapSequence{2, 2})}));

    EXPECT_EQ(recognizer.finalize({2, 1}), std::nullopt);
    EXPECT_EQ(recognizer.finalize({3, 2}), std::nullopt);
    // The mismatches kept (2, 2): it is still claimable, and only once.
    EXPECT_EQ(recognizer.finalize({2, 2}), (TapSequence{2, 2}));
    EXPECT_EQ(recognizer.finalize({2, 2}), std::nullopt);
    // Claimed sequences are over: the next tap, well within the interval, starts anew.
    play(recognizer, script, twoFingerTap(0.2, 0.25, TapSequence{2, 1}));
}

TEST(MultiTapRecognizer, FinalizingATripleTapStartsAFreshSequence)
{
    MultiTapRecognizer recognizer;
    TouchScript script;
    play(recognizer, script,
         concat({twoFingerTap(0, 0.05, TapSequence{2, 1}), twoFingerTap(0.1, 0.15, TapSequence{2, 2}),
                 twoFingerTap(0.2, 0.25, TapSequence{2, 3})}));
    EXPECT_EQ(recognizer.finalize({2, 3}), (TapSequence{2, 3}));
    play(recognizer, script, twoFingerTap(0.3, 0.35, TapSequence{2, 1}));
}

TEST(MultiTapRecognizer, LongTapDropsTheWaitingSequence)
{
    MultiTapRecognizer recognizer;
    TouchScript script;
    play(recognizer, script, concat({twoFingerTap(0, 0.05, TapSequence{2, 1}), twoFingerTap(0.1, 0.35, std::nullopt)}));
    EXPECT_EQ(recognizer.finalize({2, 1}), std::nullopt);
}

TEST(MultiTapRecognizer, CancelledContactYieldsNothingAndKeepsTheSequence)
{
    MultiTapRecognizer recognizer;
    TouchScript script;
    play(recognizer, script, twoFingerTap(0, 0.05, TapSequence{2, 1}));
    play(recognizer, script, {{at(0.08, {down(3, 0.25, 0.5), down(4, 0.45, 0.5)})}});
    recognizer.cancelCurrentContact();
    play(recognizer, script, {{at(0.1, {up(3), up(4)})}});
    play(recognizer, script, twoFingerTap(0.15, 0.2, TapSequence{2, 2}));
}

TEST(MultiTapRecognizer, TheIntervalFollowsItsLimit)
{
    MultiTapRecognizer recognizer;
    recognizer.maximumInterval = 0.4;
    TouchScript script;
    play(recognizer, script, concat({twoFingerTap(0, 0.05, TapSequence{2, 1}), twoFingerTap(0.3, 0.45, TapSequence{2, 2})}));
}

} // namespace
} // namespace korvanta
