#include "engine/corner_palm_rejection_filter.h"

#include "sample_ids.h"
#include "touch_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace korvanta {
namespace {

using testing::Ids;
using testing::idsOf;

TEST(CornerPalmRejectionSettings, DerivesTheCornerSquareFromTheSensitivity)
{
    using S = CornerPalmRejectionSettings;
    EXPECT_EQ(S{}, (S{false, 0.5}));
    EXPECT_EQ(S::enabledStorageKey, "cornerPalmRejectionEnabled.v1");
    EXPECT_EQ(S::sensitivityStorageKey, "cornerPalmRejectionSensitivity.v1");

    EXPECT_DOUBLE_EQ((S{true, 0.5}).cornerInset(), 0.105);
    EXPECT_EQ((S{true, 0}).cornerInset(), 0.03);
    EXPECT_EQ((S{true, -0.2}).cornerInset(), 0.03);
    EXPECT_DOUBLE_EQ((S{true, 1}).cornerInset(), 0.18);
    EXPECT_DOUBLE_EQ((S{true, 3}).cornerInset(), 0.18);
    EXPECT_EQ((S{true, std::numeric_limits<double>::quiet_NaN()}).cornerInset(), (S{true, 0.5}).cornerInset());
    EXPECT_EQ((S{true, std::numeric_limits<double>::infinity()}).cornerInset(), (S{true, 0.5}).cornerInset());

    EXPECT_EQ(S::clampedSensitivity(1.7), 1.0);
    EXPECT_EQ(S::clampedSensitivity(-0.2), 0.0);
    EXPECT_EQ(S::clampedSensitivity(0.25), 0.25);
    EXPECT_EQ(S::clampedSensitivity(std::numeric_limits<double>::quiet_NaN()), 0.5);
    EXPECT_EQ(S::clampedSensitivity(std::numeric_limits<double>::infinity()), 0.5);
}

TEST(CornerPalmRejectionSettings, CornerSquaresIncludeTheirBounds)
{
    struct Row {
        std::string name;
        double sensitivity;
        Point point;
        bool contained;
    };
    const std::vector<Row> rows = {
        {"near the top left", 0.5, {0.1, 0.95}, true},
        {"near the left edge only", 0.5, {0.1, 0.5}, false},
        {"near the bottom edge only", 0.5, {0.5, 0.02}, false},
        {"bottom right", 0.5, {0.95, 0.05}, true},
        {"top right", 0.5, {0.9, 0.9}, true},
        {"on the smallest square's corner", 0, {0.03, 0.03}, true},
        {"just outside the smallest square", 0, {0.031, 0.02}, false},
        {"on the smallest square's corner, top right", 0, {1 - 0.03, 1 - 0.03}, true},
        {"inside the largest square", 1, {0.17, 0.83}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((CornerPalmRejectionSettings{true, row.sensitivity}).contains(row.point), row.contained);
    }
}

TEST(CornerPalmRejectionFilter, DropsContactsThatLandInACornerUntilTheyLift)
{
    struct Step {
        ScriptedFrame frame;
        Ids survivors;
    };
    struct Row {
        std::string name;
        CornerPalmRejectionSettings settings;
        std::vector<Step> steps;
    };
    const CornerPalmRejectionSettings on{true, 0.5};
    const std::vector<Row> rows = {
        {"a palm landing in a corner stays rejected wherever it moves",
         on,
         {{at(0, {down(1, 0.1, 0.95), down(2, 0.5, 0.5)}), {2}},
          {at(0.1, {move(1, 0.5, 0.5)}), {2}},
          {at(0.2, {down(3, 0.6, 0.5)}), {2, 3}}}},
        {"a finger near one edge only passes", on, {{at(0, {down(1, 0.1, 0.5)}), {1}}}},
        {"a finger sliding into a corner is not judged again",
         on,
         {{at(0, {down(1, 0.5, 0.5)}), {1}}, {at(0.1, {move(1, 0.05, 0.05)}), {1}}}},
        {"a contact lifting and returning with the same identifier is judged anew",
         on,
         {{at(0, {down(1, 0.05, 0.05), down(2, 0.5, 0.5)}), {2}},
          {at(0.1, {up(1)}), {2}},
          {at(0.2, {down(1, 0.5, 0.4)}), {2, 1}}}},
        {"an empty frame forgets every contact",
         on,
         {{at(0, {down(1, 0.05, 0.05)}), {}},
          {at(0.1, {up(1)}), {}},
          {at(0.2, {down(1, 0.5, 0.5)}), {1}}}},
        {"only palms down leaves nothing", on, {{at(0, {down(1, 0.05, 0.05), down(2, 0.95, 0.95)}), {}}}},
        {"switched off, everything passes",
         CornerPalmRejectionSettings{false, 0.5},
         {{at(0, {down(1, 0.05, 0.05), down(2, 0.5, 0.5)}), {1, 2}}}},
        {"a repeated identifier survives once",
         on,
         {{at(0, {down(1, 0.5, 0.5), down(1, 0.6, 0.5), down(2, 0.05, 0.05), down(2, 0.5, 0.4)}), {1}}}},
        {"switched off, a repeated identifier passes once",
         CornerPalmRejectionSettings{false, 0.5},
         {{at(0, {down(1, 0.5, 0.5), down(1, 0.6, 0.5)}), {1}}}},
        {"the smallest squares", CornerPalmRejectionSettings{true, 0},
         {{at(0, {down(1, 0.03, 0.03), down(2, 0.031, 0.02)}), {2}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CornerPalmRejectionFilter filter(row.settings);
        TouchScript script;
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            SCOPED_TRACE(frameTrace(i, row.steps[i].frame));
            const TrackpadContactFrame frame = script.frame(row.steps[i].frame);
            EXPECT_EQ(idsOf(filter.process(DistinctTouchSamples(frame.samples))), row.steps[i].survivors);
        }
    }
}

TEST(CornerPalmRejectionFilter, SwitchingOffForgetsWhatItRejected)
{
    CornerPalmRejectionFilter filter(CornerPalmRejectionSettings{true, 0.5});
    const DistinctTouchSamples palm(TouchSamples{{1, {0.05, 0.05}}});
    const DistinctTouchSamples palmMoved(TouchSamples{{1, {0.5, 0.5}}});
    EXPECT_TRUE(filter.process(palm).empty());

    filter.settings.isEnabled = false;
    EXPECT_EQ(idsOf(filter.process(palmMoved)), Ids{1});
    // Back on, the contact was seen while off and is tracked afresh: it landed
    // (as far as the filter knows) outside the corners.
    filter.settings.isEnabled = true;
    EXPECT_EQ(idsOf(filter.process(palmMoved)), Ids{1});
}

TEST(CornerPalmRejectionFilter, ResetJudgesEveryContactAgain)
{
    CornerPalmRejectionFilter filter(CornerPalmRejectionSettings{true, 0.5});
    EXPECT_EQ(idsOf(filter.process(DistinctTouchSamples(TouchSamples{{1, {0.5, 0.5}}}))), Ids{1});
    filter.reset();
    EXPECT_EQ(filter.settings, (CornerPalmRejectionSettings{true, 0.5}));
    EXPECT_TRUE(filter.process(DistinctTouchSamples(TouchSamples{{1, {0.05, 0.05}}})).empty());
}

} // namespace
} // namespace korvanta
