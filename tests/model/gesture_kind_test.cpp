#include "model/anchor_corner.h"
#include "model/draw_pattern.h"
#include "model/edge_slide_side.h"
#include "model/gesture_kind.h"
#include "model/tap_waiting_interval.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvanta {
namespace {

using G = GestureKind;
using P = PhysicalClickPressure;

TEST(GestureKind, RawValuesAndTitlesInDeclarationOrder)
{
    struct Row {
        std::string_view raw;
        std::string_view title;
    };
    const Row rows[] = {
        {"unconfigured", "Choose a gesture\u2026"},
        {"singleTap", "Single tap"},
        {"doubleTap", "Double tap"},
        {"tripleTap", "Triple tap"},
        {"singleClick", "Single physical click (any pressure)"},
        {"singleSoftClick", "Single soft click (stage 1)"},
        {"singleForceClick", "Single Deep Click (stage 2)"},
        {"doubleClick", "Double physical click (any pressure)"},
        {"doubleSoftClick", "Double soft click (stage 1)"},
        {"doubleForceClick", "Double Deep Click (stage 2)"},
        {"tripleClick", "Triple physical click (any pressure)"},
        {"tripleSoftClick", "Triple soft click (stage 1)"},
        {"tripleForceClick", "Triple Deep Click (stage 2)"},
        {"tipTapLeft", "Single tip-tap left"},
        {"doubleTipTapLeft", "Double tip-tap left"},
        {"tripleTipTapLeft", "Triple tip-tap left"},
        {"tipTapRight", "Single tip-tap right"},
        {"doubleTipTapRight", "Double tip-tap right"},
        {"tripleTipTapRight", "Triple tip-tap right"},
        {"edgeSlide", "Vertical edge slide"},
        {"anchorDraw", "Corner hold and draw"},
    };
    ASSERT_EQ(allGestureKinds.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(std::string(rows[i].raw));
        const GestureKind kind = allGestureKinds[i];
        EXPECT_EQ(rawValue(kind), rows[i].raw);
        EXPECT_EQ(title(kind), rows[i].title);
        EXPECT_EQ(gestureKindFromRawValue(rows[i].raw), kind);
    }
}

TEST(GestureKind, UnknownOrMiscasedRawValuesGiveNoKind)
{
    for (const char* raw : {"", "SingleTap", "singletap", "singleTap ", "edge_slide", "none"}) {
        SCOPED_TRACE(raw);
        EXPECT_FALSE(gestureKindFromRawValue(raw));
    }
}

TEST(GestureKind, DerivedProperties)
{
    struct Row {
        G kind;
        bool usesFingers;
        std::optional<int> repetitions;
        std::optional<int> clicks;
        std::optional<P> pressure;
    };
    const Row rows[] = {
        {G::unconfigured, false, std::nullopt, std::nullopt, std::nullopt},
        {G::doubleTap, true, 2, std::nullopt, std::nullopt},
        {G::singleClick, true, 1, 1, std::nullopt},
        {G::doubleSoftClick, true, 2, 2, P::soft},
        {G::tripleForceClick, true, 3, 3, P::force},
        {G::tipTapLeft, false, 1, std::nullopt, std::nullopt},
        {G::tripleTipTapRight, false, 3, std::nullopt, std::nullopt},
        {G::edgeSlide, true, std::nullopt, std::nullopt, std::nullopt},
        {G::anchorDraw, false, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.kind)));
        EXPECT_EQ(usesFingerCount(row.kind), row.usesFingers);
        EXPECT_EQ(repetitionCount(row.kind), row.repetitions);
        EXPECT_EQ(physicalClickCount(row.kind), row.clicks);
        EXPECT_EQ(isPhysicalClick(row.kind), row.clicks.has_value());
        EXPECT_EQ(physicalClickPressure(row.kind), row.pressure);
        EXPECT_EQ(isConfigured(row.kind), row.kind != G::unconfigured);
    }
}

TEST(GestureKind, KindsByCount)
{
    EXPECT_EQ(gestureKindFromTapCount(1), G::singleTap);
    EXPECT_EQ(gestureKindFromTapCount(3), G::tripleTap);
    EXPECT_EQ(gestureKindFromPhysicalClickCount(2, std::nullopt), G::doubleClick);
    EXPECT_EQ(gestureKindFromPhysicalClickCount(2, P::force), G::doubleForceClick);
    EXPECT_EQ(gestureKindFromPhysicalClickCount(3, P::soft), G::tripleSoftClick);
    EXPECT_EQ(gestureKindFromTipTapCount(1, TipTapDirection::right), G::tipTapRight);
    EXPECT_EQ(gestureKindFromTipTapCount(2, TipTapDirection::left), G::doubleTipTapLeft);
    for (int count : {0, -1, 4, 100}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(gestureKindFromTapCount(count));
        EXPECT_FALSE(gestureKindFromPhysicalClickCount(count, std::nullopt));
        EXPECT_FALSE(gestureKindFromPhysicalClickCount(count, P::soft));
        EXPECT_FALSE(gestureKindFromTipTapCount(count, TipTapDirection::left));
    }
}

TEST(GestureKind, MatchingARecognisedKind)
{
    struct Row {
        G rule;
        G detected;
        bool matches;
    };
    const Row rows[] = {
        {G::singleTap, G::singleTap, true},
        {G::tripleClick, G::tripleForceClick, true},
        {G::doubleClick, G::doubleSoftClick, true},
        {G::tripleForceClick, G::tripleClick, false},
        {G::singleSoftClick, G::singleForceClick, false},
        {G::singleSoftClick, G::singleClick, false},
        {G::singleClick, G::doubleSoftClick, false},
        {G::singleClick, G::singleTap, false},
        {G::tipTapLeft, G::tipTapRight, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.rule)) + " / " + std::string(rawValue(row.detected)));
        EXPECT_EQ(matches(row.rule, row.detected), row.matches);
    }
}

TEST(EdgeSlideSide, MatchesAndOverlaps)
{
    using S = EdgeSlideSide;
    EXPECT_TRUE(matches(S::both, S::left));
    EXPECT_TRUE(matches(S::right, S::right));
    EXPECT_FALSE(matches(S::left, S::right));
    EXPECT_TRUE(overlaps(S::left, S::both));
    EXPECT_TRUE(overlaps(S::both, S::right));
    EXPECT_FALSE(overlaps(S::left, S::right));
    EXPECT_EQ(title(S::both), "Both");
    EXPECT_FALSE(edgeSlideSideFromRawValue("Left"));
}

TEST(DrawPattern, TitlesCarryTheEmDash)
{
    EXPECT_EQ(title(DrawPattern::lShape), "L \u2014 down, then right");
    EXPECT_EQ(title(DrawPattern::vShape), "V \u2014 left to right");
    EXPECT_EQ(title(DrawPattern::zigzag), "Zigzag \u2014 left to right");
    EXPECT_EQ(title(DrawPattern::circleCounterclockwise), "Counterclockwise circle");
    std::set<std::string_view> raws;
    for (auto pattern : allDrawPatterns) {
        EXPECT_EQ(drawPatternFromRawValue(rawValue(pattern)), pattern);
        raws.insert(rawValue(pattern));
    }
    EXPECT_EQ(raws.size(), 9u);
    EXPECT_EQ(anchorCornerFromRawValue("bottomRight"), AnchorCorner::bottomRight);
    EXPECT_EQ(title(AnchorCorner::topLeft), "Top left");
    EXPECT_FALSE(anchorCornerFromRawValue("BottomRight"));
}

TEST(TapWaitingInterval, OnlyTheFiveIntervals)
{
    EXPECT_EQ(tapWaitingIntervalFromRawValue(150), TapWaitingInterval::veryShort);
    EXPECT_EQ(tapWaitingIntervalFromRawValue(400), TapWaitingInterval::veryLong);
    EXPECT_FALSE(tapWaitingIntervalFromRawValue(275));
    EXPECT_FALSE(tapWaitingIntervalFromRawValue(0));
    EXPECT_EQ(title(TapWaitingInterval::veryLong), "400 ms");
    EXPECT_EQ(title(TapWaitingInterval::short_), "200 ms");
    EXPECT_DOUBLE_EQ(seconds(TapWaitingInterval::short_), 0.2);
    EXPECT_EQ(defaultTapWaitingInterval, TapWaitingInterval::standard);
    EXPECT_EQ(tapWaitingIntervalStorageKey, "tapWaitingInterval.v1");
}

} // namespace
} // namespace korvanta
