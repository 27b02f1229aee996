#include "engine/edge_slide_recognizer.h"

#include "touch_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace korvanta {
namespace {

using Step = Expect<EdgeSlideEvent>;
constexpr auto left = EdgeSlideSide::left;
constexpr auto right = EdgeSlideSide::right;

TEST(EdgeSlideRecognizer, TurnsMovementAlongAnEdgeIntoSteps)
{
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"rising 0.06 gives two steps and carries the rest",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5)})},
          {at(0.01, {move(1, 0.1, 0.56), move(2, 0.2, 0.56)}), EdgeSlideEvent{2, left, 2}},
          {at(0.02, {move(1, 0.1, 0.58), move(2, 0.2, 0.58)}), EdgeSlideEvent{2, left, 1}},
          // 0.005 carried: another 0.019 stays short of a step, 0.0015 more completes it.
          {at(0.03, {move(1, 0.1, 0.599), move(2, 0.2, 0.599)})},
          {at(0.04, {move(1, 0.1, 0.6005), move(2, 0.2, 0.6005)}), EdgeSlideEvent{2, left, 1}}}},
        {"falling 0.03 gives one step down and carries its sign",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5)})},
          {at(0.01, {move(1, 0.1, 0.47), move(2, 0.2, 0.47)}), EdgeSlideEvent{2, left, -1}},
          {at(0.02, {move(1, 0.1, 0.475), move(2, 0.2, 0.475)})},
          // The carry is back at zero: a rise just short of a step reports nothing.
          {at(0.03, {move(1, 0.1, 0.4995), move(2, 0.2, 0.4995)})},
          {at(0.04, {move(1, 0.1, 0.501), move(2, 0.2, 0.501)}), EdgeSlideEvent{2, left, 1}}}},
        {"the mean of the fingers moves",
         {{at(0, {down(1, 0.8, 0.5), down(2, 0.9, 0.5)})},
          {at(0.01, {move(1, 0.8, 0.56)}), EdgeSlideEvent{2, right, 1}}}},
        {"the starting frame never reports",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5), down(3, 0.15, 0.6)})},
          {at(0.01, {move(1, 0.1, 0.61), move(2, 0.2, 0.61), move(3, 0.15, 0.71)}), EdgeSlideEvent{3, left, 4}}}},
        {"fingers at 0.10 and 0.30 start nothing",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.3, 0.5)})},
          {at(0.01, {move(1, 0.1, 0.61), move(2, 0.3, 0.61)})},
          {at(0.02, {move(1, 0.1, 0.71), move(2, 0.3, 0.71)})}}},
        {"started at 0.10 and 0.25 they may drift to 0.38",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.25, 0.5)})},
          {at(0.01, {move(1, 0.1, 0.61), move(2, 0.38, 0.61)}), EdgeSlideEvent{2, left, 4}}}},
        {"but not to 0.39",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.25, 0.5)})},
          {at(0.01, {move(1, 0.1, 0.6), move(2, 0.39, 0.6)})},
          {at(0.02, {move(1, 0.1, 0.7), move(2, 0.25, 0.7)})},
          {at(0.03, {move(1, 0.1, 0.81), move(2, 0.25, 0.81)}), EdgeSlideEvent{2, left, 4}}}},
        {"fingers at exactly 0.28 start on the left",
         {{at(0, {down(1, 0.28, 0.5), down(2, 0.28, 0.4)})},
          {at(0.01, {move(1, 0.28, 0.61), move(2, 0.28, 0.51)}), EdgeSlideEvent{2, left, 4}}}},
        {"fingers at 0.75 and 0.90 start on the right",
         {{at(0, {down(1, 0.75, 0.5), down(2, 0.9, 0.5)})},
          {at(0.01, {move(1, 0.75, 0.39), move(2, 0.9, 0.39)}), EdgeSlideEvent{2, right, -4}}}},
        {"fingers at exactly 0.72 start on the right and may drift to exactly 0.62",
         {{at(0, {down(1, 0.72, 0.5), down(2, 0.9, 0.5)})},
          {at(0.01, {move(1, 0.62, 0.39), move(2, 0.9, 0.39)}), EdgeSlideEvent{2, right, -4}},
          {at(0.02, {move(1, 0.61, 0.29), move(2, 0.9, 0.29)})}}},
        {"one finger in the middle among them starts nothing",
         {{at(0, {down(1, 0.75, 0.5), down(2, 0.9, 0.5), down(3, 0.5, 0.5)})},
          {at(0.01, {move(1, 0.75, 0.6), move(2, 0.9, 0.6), move(3, 0.5, 0.6)})}}},
        {"one finger never starts a slide",
         {{at(0, {down(1, 0.1, 0.5)})}, {at(0.01, {move(1, 0.1, 0.6)})}}},
        {"six fingers never start a slide",
         {{at(0, {down(1, 0.1, 0.1), down(2, 0.1, 0.2), down(3, 0.1, 0.3), down(4, 0.1, 0.4), down(5, 0.1, 0.5),
                  down(6, 0.1, 0.6)})},
          {at(0.01, {move(1, 0.1, 0.2), move(2, 0.1, 0.3), move(3, 0.1, 0.4), move(4, 0.1, 0.5), move(5, 0.1, 0.6),
                     move(6, 0.1, 0.7)})}}},
        {"five fingers slide",
         {{at(0, {down(1, 0.9, 0.1), down(2, 0.9, 0.2), down(3, 0.9, 0.3), down(4, 0.9, 0.4), down(5, 0.9, 0.5)})},
          {at(0.01, {move(1, 0.9, 0.16), move(2, 0.9, 0.26), move(3, 0.9, 0.36), move(4, 0.9, 0.46),
                     move(5, 0.9, 0.56)}),
           EdgeSlideEvent{5, right, 2}}}},
        {"a third finger ends the slide without a report; the next frame starts anew",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5)})},
          {at(0.01, {move(1, 0.1, 0.6), move(2, 0.2, 0.6), down(3, 0.15, 0.6)})},
          {at(0.02, {move(1, 0.1, 0.61), move(2, 0.2, 0.61), move(3, 0.15, 0.61)})},
          {at(0.03, {move(1, 0.1, 0.67), move(2, 0.2, 0.67), move(3, 0.15, 0.67)}), EdgeSlideEvent{3, left, 2}}}},
        {"a finger replaced in one frame ends the slide",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5)})},
          {at(0.01, {up(2), down(3, 0.2, 0.6), move(1, 0.1, 0.6)})},
          {at(0.02, {move(1, 0.1, 0.7), move(3, 0.2, 0.7)})},
          {at(0.03, {move(1, 0.1, 0.76), move(3, 0.2, 0.76)}), EdgeSlideEvent{2, left, 2}}}},
        {"lifting every finger ends the slide",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5)})},
          {at(0.01, {up(1), up(2)})},
          {at(0.02, {down(3, 0.1, 0.9), down(4, 0.2, 0.9)})},
          {at(0.03, {move(3, 0.1, 0.96), move(4, 0.2, 0.96)}), EdgeSlideEvent{2, left, 2}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EdgeSlideRecognizer recognizer;
        TouchScript script;
        playSteps(recognizer, script, row.steps);
    }
}

TEST(EdgeSlideRecognizer, ARepeatedIdentifierIsOneFinger)
{
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"one finger twice starts nothing, and then alone reports nothing",
         {{at(0, {down(1, 0.1, 0.5), down(1, 0.1, 0.5)})},
          {at(0.01, {up(1), down(1, 0.1, 0.6)})},
          {at(0.02, {move(1, 0.1, 0.7)})}}},
        {"two fingers, one of them repeated, slide as two",
         {{at(0, {down(1, 0.1, 0.5), down(2, 0.2, 0.5), down(2, 0.2, 0.5)})},
          {at(0.01, {move(1, 0.1, 0.56), move(2, 0.2, 0.56)}), EdgeSlideEvent{2, left, 2}},
          {at(0.02, {up(2), down(2, 0.2, 0.61)}), EdgeSlideEvent{2, left, 1}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EdgeSlideRecognizer recognizer;
        TouchScript script;
        playSteps(recognizer, script, row.steps);
    }
}

// Positions on the surface move at most its height in one frame, so one frame
// reports at most 40 steps of 0.025; anything beyond is the device's fault and
// must not reach the volume as millions of key presses.
TEST(EdgeSlideRecognizer, OneFrameReportsAtMostTheStepsOfTheSurfaceHeight)
{
    EXPECT_EQ(EdgeSlideRecognizer{}.maximumStepsPerFrame(), 40);
    EXPECT_EQ((EdgeSlideRecognizer{0.25, 0.5, 0.125}.maximumStepsPerFrame()), 8);

    const auto slide = [](std::initializer_list<double> heights) {
        EdgeSlideRecognizer recognizer;
        std::vector<std::optional<EdgeSlideEvent>> events;
        for (const double y : heights)
            events.push_back(recognizer.process(DistinctTouchSamples(TouchSamples{{1, {0.1, y}}, {2, {0.2, y}}})));
        return events;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        std::string name;
        std::vector<std::optional<EdgeSlideEvent>> events;
        std::vector<std::optional<EdgeSlideEvent>> expected;
    };
    const std::vector<Row> rows = {
        {"bottom to top", slide({0, 1}), {std::nullopt, EdgeSlideEvent{2, left, 40}}},
        {"top to bottom", slide({1, 0}), {std::nullopt, EdgeSlideEvent{2, left, -40}}},
        {"far above the surface", slide({0.5, 2147483648.0}), {std::nullopt, EdgeSlideEvent{2, left, 40}}},
        {"far below it", slide({0.5, -1e300}), {std::nullopt, EdgeSlideEvent{2, left, -40}}},
        {"what the bound cuts off is not carried on",
         slide({0.5, 1e9, 1e9}), {std::nullopt, EdgeSlideEvent{2, left, 40}, std::nullopt}},
        {"an infinite height ends the slide", slide({0.5, infinity, 0.6}), {std::nullopt, std::nullopt, std::nullopt}},
        {"so does no height at all", slide({0.5, nan, 0.6, 0.65}),
         {std::nullopt, std::nullopt, std::nullopt, EdgeSlideEvent{2, left, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.events, row.expected);
    }
}

TEST(EdgeSlideRecognizer, ResetReturnsToIdleAndKeepsTheLimits)
{
    EdgeSlideRecognizer recognizer(0.25, 0.5, 0.125);
    const DistinctTouchSamples start(TouchSamples{{1, {0.75, 0.25}}, {2, {0.875, 0.25}}});
    const DistinctTouchSamples risen(TouchSamples{{1, {0.75, 0.5}}, {2, {0.875, 0.5}}});
    EXPECT_EQ(recognizer.process(start), std::nullopt);
    EXPECT_EQ(recognizer.process(risen), (EdgeSlideEvent{2, right, 2}));

    recognizer.reset();
    EXPECT_EQ(recognizer.process(start), std::nullopt);
    EXPECT_EQ(recognizer.process(risen), (EdgeSlideEvent{2, right, 2}));
    EXPECT_EQ(recognizer.stepDistance, 0.125);
}

} // namespace
} // namespace korvanta
