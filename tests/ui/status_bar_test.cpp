#include "ui/capsule_badge.h"
#include "ui/status_bar.h"

#include "qt_test_printers.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

using Status = MultitouchService::Status;

TEST(StatusBarPill, TellsTheStateWithSwitchedOffRecognitionFirst)
{
    const struct {
        const char* name;
        bool enabled;
        Status status;
        SignalColor color;
        QString text;
    } rows[] = {
        {"off while listening", false, Status::listening(), SignalColor::red, "Gestures disabled"},
        {"off while unavailable", false, Status::unavailable(QStringLiteral("No touchpad")), SignalColor::red,
         "Gestures disabled"},
        {"stopped", true, Status::stopped(), SignalColor::secondary, "Touchpad stopped"},
        {"listening", true, Status::listening(), SignalColor::green, "Touchpad listening"},
        {"unavailable says why", true, Status::unavailable(QStringLiteral("No built-in touchpad was found.")),
         SignalColor::red, "No built-in touchpad was found."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto pill = StatusBar::pill(row.enabled, row.status);
        EXPECT_EQ(toString(pill.color), toString(row.color));
        EXPECT_EQ(pill.text, row.text);
    }
}

class StatusBarTest : public WindowFixture {};

TEST_F(StatusBarTest, FollowsTheServicesStateInItsPill)
{
    StatusBar bar(*touchService, accessibility);
    EXPECT_EQ(bar.currentPill().text, QStringLiteral("Touchpad stopped"));
    startListening();
    EXPECT_EQ(bar.currentPill().text, QStringLiteral("Touchpad listening"));
    touchService->setGestureEnabled(false);
    EXPECT_EQ(bar.currentPill().text, QStringLiteral("Gestures disabled"));
    touchService->setGestureEnabled(true);
    touchService->stop();
    provider->startsAs = Status::unavailable(QStringLiteral("The touchpad cannot be read."));
    touchService->start();
    EXPECT_EQ(bar.currentPill().text, QStringLiteral("The touchpad cannot be read."));
}

TEST_F(StatusBarTest, ShowsTheLastGestureWithItsCountdownUntilBothGoTogether)
{
    startListening();
    StatusBar bar(*touchService, accessibility);
    bar.show();
    EXPECT_FALSE(bar.lastGestureView()->isVisible()) << "nothing recognised yet";
    EXPECT_FALSE(bar.countdownBadge()->isVisible());

    twoFingerTap();
    ASSERT_TRUE(bar.lastGestureView()->isVisible());
    EXPECT_EQ(bar.lastGestureLabel()->text(), *touchService->lastGesture());
    EXPECT_TRUE(bar.lastGestureLabel()->text().startsWith(QStringLiteral("Detected ")));
    QStringList shown;
    while (bar.countdownBadge()->isVisible()) {
        ASSERT_LT(shown.size(), 6) << "the countdown never ends";
        shown.append(bar.countdownBadge()->text());
        if (shown.size() == 1) {
            EXPECT_EQ(bar.countdownBadge()->accessibleName(), QStringLiteral("Hides in 5 seconds"));
        }
        EXPECT_TRUE(bar.lastGestureView()->isVisible());
        scheduler.advanceBy(1.0);
    }
    EXPECT_EQ(shown, (QStringList{"5s", "4s", "3s", "2s", "1s"}));
    EXPECT_FALSE(bar.lastGestureView()->isVisible()) << "the text goes with the badge";
}

TEST_F(StatusBarTest, OffersThePermissionUntilItIsGrantedAndTheApplicationComesBack)
{
    accessibility.trusted = false;
    StatusBar bar(*touchService, accessibility);
    bar.show();
    ASSERT_TRUE(bar.permissionButton()->isVisible());
    EXPECT_EQ(bar.permissionButton()->text(), QStringLiteral("XTEST Unavailable\u2026"));

    accessibility.trusted = true;
    EXPECT_TRUE(bar.permissionButton()->isVisible()) << "nothing polls the permission";
    becomeActive();
    EXPECT_FALSE(bar.permissionButton()->isVisible());

    accessibility.trusted = false;
    StatusBar denied(*touchService, accessibility);
    denied.show();
    accessibility.trusted = true;
    QTest::mouseClick(denied.permissionButton(), Qt::LeftButton);
    EXPECT_FALSE(denied.permissionButton()->isVisible()) << "read again right after the request";
}

} // namespace
} // namespace korvanta
