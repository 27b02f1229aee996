#include "ui/capsule_badge.h"
#include "ui/content_view.h"
#include "ui/gesture_test_sheet.h"
#include "ui/overview_view.h"
#include "ui/symbol_view.h"

#include "qt_test_printers.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

using Status = MultitouchService::Status;

TEST(GestureTestSheetTexts, SayWhatTheTrackpadDoesBeforeADetection)
{
    const struct {
        const char* name;
        bool enabled;
        Status status;
        QString title;
        QString line;
    } rows[] = {
        {"off whatever the status", false, Status::listening(), "Gesture recognition is turned off",
         "Close this window and turn gesture recognition on in Settings."},
        {"stopped", true, Status::stopped(), "Touchpad monitoring is stopped",
         "Close this window and start gesture recognition in Settings."},
        {"listening", true, Status::listening(), "Waiting for a gesture\u2026",
         "Keyboard shortcuts, clicks, links, applications, volume changes, and commands will not run."},
        {"unavailable", true, Status::unavailable(QStringLiteral("No touchpad.")), "Touchpad unavailable",
         "No touchpad."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto texts = GestureTestSheet::waitingTexts(row.enabled, row.status);
        EXPECT_EQ(texts.title, row.title);
        EXPECT_EQ(texts.line, row.line);
    }
}

TEST(GestureTestSheetTexts, CountRepeatsUnlessTheGestureIsContinuous)
{
    const struct {
        bool continuous;
        qint64 count;
        QString text;
        QString symbol;
    } rows[] = {
        {true, 4, "Continuous gesture", "waveform.path"},
        {false, 1, "Detected once", "repeat"},
        {false, 2, "2 times in a row", "repeat"},
        {false, 12, "12 times in a row", "repeat"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        const auto badge = GestureTestSheet::badge(row.continuous, row.count);
        EXPECT_EQ(badge.text, row.text);
        EXPECT_EQ(badge.symbolName, row.symbol);
    }
}

class GestureTestSheetTest : public WindowFixture {};

TEST_F(GestureTestSheetTest, TestsWhileShownAndEndsTheTestHoweverItCloses)
{
    const struct {
        const char* name;
        std::function<void(GestureTestSheet&)> close;
    } rows[] = {
        {"Done", [](GestureTestSheet& sheet) { QTest::mouseClick(sheet.doneButton(), Qt::LeftButton); }},
        {"Return", [](GestureTestSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Return); }},
        {"Escape", [](GestureTestSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
        {"closed by the window", [](GestureTestSheet& sheet) { sheet.close(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GestureTestSheet sheet(*touchService, session);
        EXPECT_FALSE(session.isActive()) << "made, not yet shown";
        sheet.show();
        EXPECT_TRUE(session.isActive());
        row.close(sheet);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_FALSE(session.isActive());
    }
    {
        auto sheet = std::make_unique<GestureTestSheet>(*touchService, session);
        sheet->show();
        sheet.reset();
        EXPECT_FALSE(session.isActive()) << "a sheet torn down with its window ends the test";
    }
}

TEST_F(GestureTestSheetTest, ShowsARecognisedGestureWithItsRepeatsAndRunsNoAction)
{
    startListening();
    GestureTestSheet sheet(*touchService, session);
    sheet.show();
    EXPECT_EQ(sheet.titleLabel()->text(), QStringLiteral("Waiting for a gesture\u2026"));
    EXPECT_EQ(sheet.detectionSymbol()->symbolName(), QStringLiteral("waveform"));
    EXPECT_FALSE(sheet.detectionBadge()->isVisible());

    twoFingerTap();
    EXPECT_EQ(actionsRun, 0);
    ASSERT_TRUE(session.lastDetection());
    EXPECT_EQ(sheet.titleLabel()->text(), *session.lastDetection());
    EXPECT_EQ(sheet.detectionSymbol()->symbolName(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(sheet.detectionBadge()->isVisible());
    EXPECT_EQ(sheet.detectionBadge()->text(), QStringLiteral("Detected once"));
    EXPECT_EQ(sheet.lineLabel()->text(), QStringLiteral("Detected successfully. No configured action was run."));

    twoFingerTap();
    EXPECT_EQ(sheet.detectionBadge()->text(), QStringLiteral("2 times in a row"));
    edgeSlideDown(2);
    EXPECT_EQ(sheet.detectionBadge()->text(), QStringLiteral("Continuous gesture"));
    EXPECT_EQ(sheet.detectionBadge()->symbolName(), QStringLiteral("waveform.path"));
    twoFingerTap();
    EXPECT_EQ(sheet.detectionBadge()->text(), QStringLiteral("Detected once")) << "a different gesture came between";
    EXPECT_EQ(actionsRun, 0);

    sheet.accept();
    twoFingerTap();
    EXPECT_EQ(actionsRun, 1) << "gestures reach the rules again once the sheet is closed";
}

TEST_F(GestureTestSheetTest, KeepsItsWidthWhileItsHeightFollowsTheText)
{
    startListening();
    GestureTestSheet sheet(*touchService, session);
    sheet.show();
    QTest::qWait(20);
    EXPECT_EQ(sheet.size().width(), GestureTestSheet::width);
    const int waitingHeight = sheet.height();

    touchService->stop();
    const QString reason = QStringLiteral("The touchpad cannot be read because another program holds the device "
                                          "open for itself. Close that program, or log out and in again, and then "
                                          "start gesture recognition once more in Settings. ");
    provider->startsAs = TrackpadContactProviderStatus::unavailable(reason.repeated(4));
    touchService->start();
    // The new size climbs up the sheet's layouts over a few turns of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.height() > waitingHeight; }, 3000));
    EXPECT_EQ(sheet.size().width(), GestureTestSheet::width) << "a long text wraps; it does not widen the sheet";
    EXPECT_GE(sheet.lineLabel()->height(), sheet.lineLabel()->heightForWidth(sheet.lineLabel()->width()))
        << "the whole text shows";
}

TEST_F(GestureTestSheetTest, GoesAndComesBackWithItsWindowAndPausesActionsOnlyWhileShown)
{
    startListening();
    QWidget window;
    auto* view = new ContentView(environment());
    (new QVBoxLayout(&window))->addWidget(view);
    window.show();
    auto* overview = qobject_cast<OverviewView*>(view->detailPage());
    ASSERT_TRUE(overview);
    QTest::mouseClick(overview->testButton(), Qt::LeftButton);
    QPointer<GestureTestSheet> sheet = window.findChild<GestureTestSheet*>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->isVisible());
    twoFingerTap();
    EXPECT_EQ(actionsRun, 0);

    // The window hidden from the tray takes its sheet along, and the
    // actions run again while nothing on the screen says they are paused.
    window.hide();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(session.isActive());
    twoFingerTap();
    EXPECT_EQ(actionsRun, 1);

    // Shown again, the window brings its sheet back, testing afresh; the
    // window it blocks hands the keys on to it.
    window.show();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet; }));
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Waiting for a gesture\u2026"));
    twoFingerTap();
    EXPECT_EQ(actionsRun, 1);
    EXPECT_EQ(sheet->detectionBadge()->text(), QStringLiteral("Detected once"));

    // Once closed, the sheet stays closed whatever its window does.
    QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
    window.hide();
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet && sheet->isVisible());
    EXPECT_FALSE(session.isActive());
}

TEST_F(GestureTestSheetTest, OpenedAgainShowsTheWaitingStateAndFollowsRecognitionBeingSwitchedOff)
{
    startListening();
    {
        GestureTestSheet sheet(*touchService, session);
        sheet.show();
        twoFingerTap();
        sheet.accept();
    }
    GestureTestSheet again(*touchService, session);
    again.show();
    EXPECT_EQ(again.titleLabel()->text(), QStringLiteral("Waiting for a gesture\u2026"));
    EXPECT_FALSE(again.detectionBadge()->isVisible());

    touchService->setGestureEnabled(false);
    EXPECT_EQ(again.titleLabel()->text(), QStringLiteral("Gesture recognition is turned off"));
    EXPECT_EQ(again.lineLabel()->text(), QStringLiteral("Close this window and turn gesture recognition on in Settings."));
}

} // namespace
} // namespace korvanta
