#include "engine/gesture_test_session.h"

#include "qt_test_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

using G = GestureKind;

TEST(GestureTestSession, InactiveSessionLetsEverythingThroughAndPublishesNothing)
{
    GestureTestSession session;
    QSignalSpy detection(&session, &GestureTestSession::lastDetectionChanged);
    QSignalSpy count(&session, &GestureTestSession::consecutiveDetectionCountChanged);
    EXPECT_FALSE(session.interceptTap(3, G::singleTap));
    EXPECT_FALSE(session.interceptEdgeSlide(2, EdgeSlideSide::left, 1));
    EXPECT_FALSE(session.interceptAnchorDraw(AnchorCorner::topLeft, DrawPattern::lineUp));
    EXPECT_EQ(detection.count(), 0);
    EXPECT_EQ(count.count(), 0);
    EXPECT_FALSE(session.lastDetection());
}

TEST(GestureTestSession, DetectionTextsAndCounts)
{
    struct Step {
        const char* name;
        std::function<bool(GestureTestSession&)> intercept;
        const char* text;
        qint64 count;
        bool continuous;
    };
    const std::vector<Step> steps = {
        {"tap", [](auto& s) { return s.interceptTap(3, G::doubleTap); }, "3-finger double tap", 1, false},
        {"same tap", [](auto& s) { return s.interceptTap(3, G::doubleTap); }, "3-finger double tap", 2, false},
        {"again", [](auto& s) { return s.interceptTap(3, G::doubleTap); }, "3-finger double tap", 3, false},
        {"force click", [](auto& s) { return s.interceptTap(2, G::singleForceClick); },
         "2-finger single deep click (stage 2)", 1, false},
        {"tip-tap keeps its title", [](auto& s) { return s.interceptTap(2, G::tipTapRight); },
         "Single tip-tap right", 1, false},
        {"tip-tap again", [](auto& s) { return s.interceptTap(2, G::tipTapRight); }, "Single tip-tap right", 2, false},
        {"slide up", [](auto& s) { return s.interceptEdgeSlide(2, EdgeSlideSide::right, 1); },
         "2-finger right edge slide up", 0, true},
        {"zero steps is down", [](auto& s) { return s.interceptEdgeSlide(4, EdgeSlideSide::left, 0); },
         "4-finger left edge slide down", 0, true},
        {"tap after a slide starts at 1", [](auto& s) { return s.interceptTap(2, G::tipTapRight); },
         "Single tip-tap right", 1, false},
        {"corner draw", [](auto& s) { return s.interceptAnchorDraw(AnchorCorner::topLeft, DrawPattern::circleClockwise); },
         "Top left \u00B7 Clockwise circle", 1, false},
    };
    GestureTestSession session;
    session.begin();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.intercept(session));
        EXPECT_EQ(session.lastDetection(), QString::fromUtf8(step.text));
        EXPECT_EQ(session.consecutiveDetectionCount(), step.count);
        EXPECT_EQ(session.isContinuousDetection(), step.continuous);
    }
}

TEST(GestureTestSession, BeginTwiceKeepsTheDetectionAndEndAlwaysClears)
{
    GestureTestSession session;
    session.begin();
    session.interceptTap(2, G::singleTap);
    session.begin();
    EXPECT_EQ(session.lastDetection(), QStringLiteral("2-finger single tap"));
    EXPECT_EQ(session.consecutiveDetectionCount(), 1);

    session.end();
    EXPECT_FALSE(session.isActive());
    EXPECT_FALSE(session.lastDetection());

    QSignalSpy detection(&session, &GestureTestSession::lastDetectionChanged);
    QSignalSpy active(&session, &GestureTestSession::isActiveChanged);
    session.end();
    EXPECT_EQ(detection.count(), 1);
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(session.consecutiveDetectionCount(), 0);
}

} // namespace
} // namespace korvanta
