#include "engine/anchor_draw_pattern_classifier.h"

#include "strokes.h"
#include "touch_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanta {
namespace {

std::optional<DrawPattern> classify(const std::vector<Point>& path)
{
    std::vector<Point> thinned;
    return AnchorDrawPatternClassifier::classify(path, thinned);
}

TEST(AnchorDrawPatternClassifier, RecognisesEveryPattern)
{
    struct Row {
        std::string name;
        std::vector<Point> path;
        DrawPattern expected;
    };
    const std::vector<Row> rows = {
        {"straight up", polyline({{0.5, 0.5}, {0.5, 0.8}}), DrawPattern::lineUp},
        {"straight down", polyline({{0.5, 0.8}, {0.5, 0.5}}), DrawPattern::lineDown},
        {"straight left", polyline({{0.7, 0.5}, {0.3, 0.5}}), DrawPattern::lineLeft},
        {"straight right", polyline({{0.3, 0.5}, {0.7, 0.5}}), DrawPattern::lineRight},
        {"steep but not vertical is still up", polyline({{0.5, 0.5}, {0.6, 0.7}}), DrawPattern::lineUp},
        {"a line with a little wobble", polyline({{0.3, 0.5}, {0.4, 0.52}, {0.5, 0.49}, {0.6, 0.5}}), DrawPattern::lineRight},
        {"down 0.2 then right 0.2", polyline({{0.3, 0.7}, {0.3, 0.5}, {0.5, 0.5}}), DrawPattern::lShape},
        {"down-right then up-right", polyline({{0.3, 0.7}, {0.45, 0.55}, {0.6, 0.7}}), DrawPattern::vShape},
        {"down-right, up-right, down-right",
         polyline({{0.3, 0.6}, {0.4, 0.5}, {0.5, 0.6}, {0.6, 0.5}}), DrawPattern::zigzag},
        {"up-right, down-right, up-right",
         polyline({{0.3, 0.5}, {0.4, 0.6}, {0.5, 0.5}, {0.6, 0.6}}), DrawPattern::zigzag},
        {"a ring of radius 0.08 drawn clockwise", ring({0.5, 0.5}, 0.08, 0.08, 16, true), DrawPattern::circleClockwise},
        {"a ring of radius 0.08 drawn counter-clockwise", ring({0.5, 0.5}, 0.08, 0.08, 16, false),
         DrawPattern::circleCounterclockwise},
        {"a slightly oval ring", ring({0.5, 0.5}, 0.1, 0.07, 24, true), DrawPattern::circleClockwise},
        {"an oval of ratio 1.8", ring({0.5, 0.5}, 0.117, 0.065, 24, false), DrawPattern::circleCounterclockwise},
        {"a line of 0.17", polyline({{0.5, 0.5}, {0.5, 0.67}}), DrawPattern::lineUp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(classify(row.path), row.expected);
    }
}

TEST(AnchorDrawPatternClassifier, RejectsWhatIsNoPattern)
{
    struct Row {
        std::string name;
        std::vector<Point> path;
    };
    const std::vector<Row> rows = {
        {"nothing", {}},
        {"a single point", {{0.5, 0.5}}},
        {"points closer than the jitter distance", {{0.5, 0.5}, {0.5, 0.505}, {0.5, 0.5}}},
        {"a line of 0.15", polyline({{0.5, 0.5}, {0.5, 0.65}})},
        {"a diagonal line", polyline({{0.3, 0.3}, {0.6, 0.6}})},
        {"a ring of radius 0.05", ring({0.5, 0.5}, 0.05, 0.05, 16, true)},
        {"a ring much wider than tall", ring({0.5, 0.5}, 0.15, 0.06, 24, true)},
        {"an oval of ratio 2.0", ring({0.5, 0.5}, 0.13, 0.065, 24, false)},
        {"a line too slanted to be vertical", polyline({{0.5, 0.5}, {0.66, 0.7}})},
        {"a scribble back and forth", polyline({{0.3, 0.5}, {0.5, 0.5}, {0.3, 0.5}, {0.5, 0.5}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(classify(row.path), std::nullopt);
    }
}

std::vector<Point> firstPoints(std::vector<Point> path, std::size_t count)
{
    path.resize(count);
    return path;
}

// Pairs of paths just inside and just outside one limit each.
TEST(AnchorDrawPatternClassifier, DrawsItsLimitsWhereTheyAre)
{
    struct Row {
        std::string name;
        std::vector<Point> path;
        std::optional<DrawPattern> expected;
    };
    const std::vector<Row> rows = {
        {"two points far enough apart are a line", {{0.5, 0.5}, {0.5, 0.7}}, DrawPattern::lineUp},
        {"eight points are enough for a circle", ring({0.5, 0.5}, 0.12, 0.12, 7, true), DrawPattern::circleClockwise},
        {"a ring in a box of 0.112 is a circle", ring({0.5, 0.5}, 0.056, 0.056, 16, true), DrawPattern::circleClockwise},
        {"a ring in a box of 0.108 is none", ring({0.5, 0.5}, 0.054, 0.054, 16, true), std::nullopt},
        {"a ring open by a sixteenth of its way round is a circle",
         firstPoints(ring({0.5, 0.5}, 0.1, 0.1, 16, false), 14), DrawPattern::circleCounterclockwise},
        {"a ring open by a quarter is none", firstPoints(ring({0.5, 0.5}, 0.1, 0.1, 16, false), 13), std::nullopt},
        {"a line bent a little is still a line", polyline({{0.3, 0.5}, {0.45, 0.59}, {0.6, 0.5}}), DrawPattern::lineRight},
        {"a line bent further is none", polyline({{0.3, 0.5}, {0.45, 0.605}, {0.6, 0.5}}), std::nullopt},
        {"a slant of 1 across to 1.43 up is up", polyline({{0.5, 0.5}, {0.64, 0.7}}), DrawPattern::lineUp},
        {"an L whose second leg rises a little", polyline({{0.3, 0.7}, {0.3, 0.5}, {0.5, 0.65}}), DrawPattern::lShape},
        {"an L whose second leg rises too much reads as a V", polyline({{0.3, 0.7}, {0.3, 0.5}, {0.5, 0.68}}),
         DrawPattern::vShape},
        {"a V whose second leg is steep", polyline({{0.3, 0.7}, {0.45, 0.55}, {0.465, 0.7}}), DrawPattern::vShape},
        {"a V whose second leg leans back", polyline({{0.3, 0.7}, {0.45, 0.55}, {0.43, 0.7}}), std::nullopt},
        {"a zigzag of steep strokes",
         polyline({{0.3, 0.6}, {0.305, 0.5}, {0.31, 0.6}, {0.315, 0.5}}), DrawPattern::zigzag},
        {"strokes leaning back are no zigzag",
         polyline({{0.3, 0.6}, {0.295, 0.5}, {0.29, 0.6}, {0.285, 0.5}}), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(classify(row.path), row.expected);
    }
}

TEST(AnchorDrawPatternClassifier, AnLDrawnTheOtherWayRoundIsNoL)
{
    EXPECT_NE(classify(polyline({{0.3, 0.7}, {0.5, 0.7}, {0.5, 0.5}})), DrawPattern::lShape);
    EXPECT_NE(classify(polyline({{0.5, 0.5}, {0.3, 0.5}, {0.3, 0.7}})), DrawPattern::lShape);
}

TEST(AnchorDrawPatternClassifier, ThinsJitterBeforeCounting)
{
    // Eight ring points are too few for a circle, and repeating each of them
    // with a tiny offset must not make them enough.
    std::vector<Point> sparse = ring({0.5, 0.5}, 0.12, 0.12, 6, true);
    EXPECT_NE(classify(sparse), DrawPattern::circleClockwise);
    std::vector<Point> jittered;
    for (const Point& p : sparse) {
        jittered.push_back(p);
        jittered.push_back({p.x + 0.003, p.y});
    }
    EXPECT_NE(classify(jittered), DrawPattern::circleClockwise);
    EXPECT_EQ(classify(ring({0.5, 0.5}, 0.12, 0.12, 8, true)), DrawPattern::circleClockwise);
}

TEST(AnchorDrawPatternClassifier, ReusesItsWorkingStorage)
{
    std::vector<Point> thinned;
    thinned.reserve(64);
    const auto* storage = thinned.data();
    EXPECT_EQ(AnchorDrawPatternClassifier::classify(polyline({{0.5, 0.5}, {0.5, 0.8}}), thinned), DrawPattern::lineUp);
    EXPECT_EQ(AnchorDrawPatternClassifier::classify(polyline({{0.7, 0.5}, {0.3, 0.5}}), thinned),
              DrawPattern::lineLeft);
    EXPECT_EQ(thinned.data(), storage);
}

} // namespace
} // namespace korvanta
