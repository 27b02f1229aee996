#include "model/gesture_conflict_checker.h"
#include "ui/gesture_test_sheet.h"
#include "ui/overview_metric.h"
#include "ui/overview_view.h"

#include "qt_test_printers.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

using Status = MultitouchService::Status;
using testing::tapRule;
using testing::unfinishedRule;

TEST(OverviewStatusCard, TellsTheStateWithSingularAndPluralCounts)
{
    const struct {
        const char* name;
        bool enabled;
        Status status;
        qint64 enabledCount;
        QString symbol;
        SignalColor color;
        QString title;
        QString subtitle;
    } rows[] = {
        {"off wins over listening", false, Status::listening(), 3, "pause.fill", SignalColor::secondary,
         "Gesture recognition is off", "Turn gesture recognition on in Settings to use your rules."},
        {"stopped", true, Status::stopped(), 3, "pause.circle.fill", SignalColor::secondary,
         "Touchpad monitoring is stopped", "Open Settings to review gesture recognition."},
        {"listening for none", true, Status::listening(), 0, "wave.3.right.circle.fill", SignalColor::green,
         "Korvanta is ready", "Listening for 0 enabled gesture rules."},
        {"listening for one", true, Status::listening(), 1, "wave.3.right.circle.fill", SignalColor::green,
         "Korvanta is ready", "Listening for 1 enabled gesture rule."},
        {"listening for many", true, Status::listening(), 12, "wave.3.right.circle.fill", SignalColor::green,
         "Korvanta is ready", "Listening for 12 enabled gesture rules."},
        {"unavailable", true, Status::unavailable(QStringLiteral("No touchpad.")), 2, "exclamationmark.circle.fill",
         SignalColor::red, "Touchpad unavailable", "No touchpad."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto card = OverviewView::statusCard(row.enabled, row.status, row.enabledCount);
        EXPECT_EQ(card.symbolName, row.symbol);
        EXPECT_EQ(toString(card.color), toString(row.color));
        EXPECT_EQ(card.title, row.title);
        EXPECT_EQ(card.subtitle, row.subtitle);
    }
}

class OverviewViewTest : public WindowFixture {
protected:
    void showRules(OverviewView& view, const QList<GestureRule>& list)
    {
        view.setRules(list, GestureConflictChecker::conflictingRuleIDs(list));
    }
};

TEST_F(OverviewViewTest, CountsEnabledUnfinishedAndClashingRules)
{
    OverviewView view(*touchService, session, accessibility);
    showRules(view, {});
    EXPECT_EQ(view.enabledMetric()->value(), 0);
    EXPECT_EQ(view.needsSetupMetric()->value(), 0);
    EXPECT_EQ(view.conflictsMetric()->value(), 0);
    EXPECT_EQ(toString(view.conflictsMetric()->color()), "secondary");

    showRules(view, {tapRule(QStringLiteral("A"), true), tapRule(QStringLiteral("B"), true),
                        tapRule(QStringLiteral("C"), true, 4), unfinishedRule(QStringLiteral("D")), GestureRule{}});
    EXPECT_EQ(view.enabledMetric()->value(), 3);
    EXPECT_EQ(view.needsSetupMetric()->value(), 2) << "the unfinished rule and the blank one";
    EXPECT_EQ(view.conflictsMetric()->value(), 2) << "both rules of the clashing pair";
    EXPECT_EQ(toString(view.conflictsMetric()->color()), "red");
    EXPECT_EQ(view.enabledMetric()->accessibleName(), QStringLiteral("3 Enabled"));
    EXPECT_EQ(view.needsSetupMetric()->accessibleName(), QStringLiteral("2 Needs setup"));

    startListening();
    EXPECT_EQ(view.currentStatusCard().subtitle, QStringLiteral("Listening for 3 enabled gesture rules."));
    touchService->setGestureEnabled(false);
    EXPECT_EQ(view.currentStatusCard().title, QStringLiteral("Gesture recognition is off"));
}

TEST_F(OverviewViewTest, CutsALongStatusSubtitleToTwoLinesAndShowsItWholeWhenThereIsRoom)
{
    const QString reason = QStringLiteral("The touchpad cannot be read because another program holds the device "
                                          "open for itself; close that program or log out and in again, and then "
                                          "start gesture recognition once more in Settings.");
    startListening(TrackpadContactProviderStatus::unavailable(reason));
    OverviewView view(*touchService, session, accessibility);
    showRules(view, {});
    view.resize(420, 600);
    view.show();
    QTest::qWait(20);

    QLabel* subtitle = view.statusSubtitle();
    const QFontMetrics metrics(subtitle->font());
    EXPECT_TRUE(subtitle->text().endsWith(QChar(0x2026))) << subtitle->text().toStdString();
    EXPECT_LE(metrics.boundingRect(subtitle->contentsRect(), Qt::TextWordWrap, subtitle->text()).height(),
        metrics.boundingRect(QRect(0, 0, 1000, 1000), 0, QStringLiteral("A\nA")).height());
    EXPECT_EQ(subtitle->accessibleName(), reason) << "a screen reader reads the whole message";

    view.resize(1600, 600);
    QTest::qWait(20);
    EXPECT_EQ(subtitle->text(), reason);
}

TEST(OverviewMetricTest, GroupsLargeCountsAsTheLocaleDoesAndSpeaksThePlainNumber)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    OverviewMetric english(1234, QStringLiteral("Enabled"), QStringLiteral("checkmark.circle.fill"), SignalColor::green);
    EXPECT_EQ(english.valueText(), QStringLiteral("1,234"));
    EXPECT_EQ(english.accessibleName(), QStringLiteral("1234 Enabled"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OverviewMetric german(1234567, QStringLiteral("Enabled"), QStringLiteral("checkmark.circle.fill"), SignalColor::green);
    EXPECT_EQ(german.valueText(), QStringLiteral("1.234.567"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(OverviewViewTest, ShowsTheAccessibilityCardUntilThePermissionIsGrantedAndTheApplicationComesBack)
{
    accessibility.trusted = false;
    OverviewView view(*touchService, session, accessibility);
    view.show();
    ASSERT_TRUE(view.accessibilityCard()->isVisible());

    QTest::mouseClick(view.allowButton(), Qt::LeftButton);
    EXPECT_TRUE(view.accessibilityCard()->isVisible()) << "denied: the card stays";
    accessibility.trusted = true;
    EXPECT_TRUE(view.accessibilityCard()->isVisible()) << "nothing polls the permission";
    becomeActive();
    EXPECT_FALSE(view.accessibilityCard()->isVisible());

    OverviewView granted(*touchService, session, accessibility);
    granted.show();
    EXPECT_FALSE(granted.accessibilityCard()->isVisible());
}

TEST_F(OverviewViewTest, QuickActionsAddOpenSettingsAndStartTheGestureTest)
{
    startListening();
    OverviewView view(*touchService, session, accessibility);
    view.show();
    QSignalSpy added(&view, &OverviewView::addRequested);
    QSignalSpy settings(&view, &OverviewView::settingsRequested);
    QTest::mouseClick(view.addButton(), Qt::LeftButton);
    QTest::mouseClick(view.settingsButton(), Qt::LeftButton);
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(settings.size(), 1);

    QTest::mouseClick(view.testButton(), Qt::LeftButton);
    ASSERT_TRUE(view.showsGestureTest());
    EXPECT_TRUE(session.isActive());
    EXPECT_TRUE(view.gestureTestSheet()->isVisible());
    twoFingerTap();
    EXPECT_EQ(actionsRun, 0);

    QTest::mouseClick(view.gestureTestSheet()->doneButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view.showsGestureTest());
    EXPECT_FALSE(session.isActive());
}

} // namespace
} // namespace korvanta
