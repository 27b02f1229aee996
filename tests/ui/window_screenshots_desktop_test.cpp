#include "model/gesture_conflict_checker.h"
#include "model/shell_command_settings.h"
#include "model/to_qstring.h"
#include "platform/appearance/named_appearance.h"
#include "ui/action_editor.h"
#include "ui/advanced_actions_settings_section.h"
#include "ui/content_view.h"
#include "ui/gesture_test_sheet.h"
#include "ui/inline_notice.h"
#include "ui/keyboard_shortcut_editor.h"
#include "ui/overview_view.h"
#include "ui/rule_editor.h"
#include "ui/rule_editor_action_section.h"
#include "ui/rule_editor_gesture_section.h"
#include "ui/rule_list_model.h"
#include "ui/rule_row.h"
#include "ui/settings_view.h"
#include "ui/shell_command_editor.h"
#include "ui/sidebar_footer.h"
#include "ui/status_bar.h"
#include "ui/storage_notices.h"
#include "ui/system_fills.h"
#include "ui/system_gesture_warning_view.h"
#include "ui/toggle_switch.h"

#include "window_fixture.h"

#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

namespace korvanta {
namespace {

using testing::tapRule;

// The configuration window on the test desktop in both appearances; its
// pictures land in screenshots/ of the build tree, to be looked at.
class WindowScreenshotsDesktopTest : public WindowFixture {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display: run under scripts/with-test-desktop";
        QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
        accessibility.trusted = false;
        startListening();
    }

    // The window as the program shows it, in the look `appearanceName`.
    void showWindow(const char* appearanceName, const QList<GestureRule>& list)
    {
        rules.store.setRules(list);
        showWindow(appearanceName, environment());
    }

    // The window over the services given.
    void showWindow(const char* appearanceName, const WindowEnvironment& services)
    {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Korvanta"));
        NamedAppearance::apply(*window, NamedAppearance::named(QString::fromLatin1(appearanceName)));
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new ContentView(services);
        layout->addWidget(view);
        window->resize(ContentView::minimumWidth + 120, ContentView::minimumHeight + 80);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(100);
    }

    void closeWindow()
    {
        view = nullptr;
        window.reset();
        QTest::qWait(0);
    }

    static QString suffix(const char* look)
    {
        return look == NamedAppearance::aqua ? QStringLiteral("light") : QStringLiteral("dark");
    }

    static void save(const QImage& image, const QString& name)
    {
        EXPECT_TRUE(image.save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    }

    // What the screen shows of the window, with whatever sheet or alert is over it.
    void saveScreen(const QString& name)
    {
        QTest::qWait(300);
        const QRect frame = window->frameGeometry();
        save(window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(), name);
    }

    static QList<GestureRule> threeRulesOneClashing()
    {
        GestureRule work = tapRule(QStringLiteral("Work"), true);
        GestureRule clash = tapRule(QStringLiteral("Paste"), true);
        GestureRule volume;
        volume.name = QStringLiteral("Volume");
        volume.isEnabled = true;
        volume.gesture = GestureKind::edgeSlide;
        volume.fingerCount = 2;
        volume.edgeSlideSide = EdgeSlideSide::right;
        volume.action.kind = ActionKind::adjustVolume;
        return {work, clash, volume};
    }

    std::unique_ptr<QWidget> window;
    ContentView* view = nullptr;
};

TEST_F(WindowScreenshotsDesktopTest, TheOverviewWithThreeRulesOneOfWhichClashes)
{
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        showWindow(look, threeRulesOneClashing());
        ASSERT_TRUE(qobject_cast<OverviewView*>(view->detailPage()));
        save(window->grab().toImage(), QStringLiteral("window_overview_%1").arg(suffix(look)));
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, TheOverviewTellingOfStoredRulesThatCouldNotBeRead)
{
    const QList<GestureRule> readable = threeRulesOneClashing();
    const auto text = [](const GestureRule& rule) { return encodeRuleList({rule}).mid(1).chopped(1); };
    const QByteArray newerKind =
        QByteArray(text(readable[0])).replace("Work", "Mail").replace("middleClick", "sendEmail");
    const QByteArray newerGesture =
        QByteArray(text(readable[2])).replace("Volume", "Pinch").replace("edgeSlide", "pinch");
    const QByteArray stored = "[" + text(readable[0]) + "," + newerKind + "," + text(readable[1]) + "," + newerGesture
        + "," + text(readable[2]) + "]";
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        QTemporaryDir folder;
        UserDefaults damaged(QStringLiteral("com.velmor.korvanta"), folder.path());
        damaged.setData(QStringLiteral("gestureRules.v1"), stored);
        RuleStore store(damaged);
        showWindow(look, WindowEnvironment{store, *touchService, session, launchAtLogin, updates, appearance,
                                           accessibility, defaults, actions, bundle});
        auto* overview = qobject_cast<OverviewView*>(view->detailPage());
        ASSERT_TRUE(overview);
        ASSERT_TRUE(overview->storedRulesNotice()->isVisible());
        save(window->grab().toImage(), QStringLiteral("window_overview_unreadable_rules_%1").arg(suffix(look)));
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, TheWindowTellingThatAChangeCannotBeSaved)
{
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        QTemporaryDir folder;
        // The settings folder's place is taken by a plain file.
        const QString blocked = folder.filePath(QStringLiteral("korvanta"));
        UserDefaults unwritable(QStringLiteral("com.velmor.korvanta"), blocked);
        QFile blocker(blocked);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RuleStore store(unwritable);
        store.setRules(threeRulesOneClashing());
        showWindow(look, WindowEnvironment{store, *touchService, session, launchAtLogin, updates, appearance,
                                           accessibility, defaults, actions, bundle});
        ASSERT_TRUE(view->storageNotices()->isVisible());
        save(window->grab().toImage(), QStringLiteral("window_cannot_save_%1").arg(suffix(look)));
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, ARuleOfEveryGestureKind)
{
    QList<GestureRule> list;
    for (const GestureKind kind : allGestureKinds) {
        GestureRule rule = tapRule(toQString(title(kind)), list.size() % 3 != 2, 2 + int(list.size() % 4), kind);
        if (kind == GestureKind::unconfigured) {
            rule = GestureRule{};
        } else if (kind == GestureKind::edgeSlide) {
            rule.edgeSlideSide = EdgeSlideSide::left;
            rule.action.kind = ActionKind::adjustVolume;
        } else if (kind == GestureKind::anchorDraw) {
            rule.anchorCorner = AnchorCorner::bottomRight;
            rule.drawPattern = DrawPattern::circleClockwise;
            rule.action.kind = ActionKind::closeWindow;
        }
        list.append(rule);
    }
    list[1].fingerCount = 3;
    list[2].fingerCount = 3;
    list[2].gesture = GestureKind::singleTap; // clashes with the row above
    const QSet<QUuid> clashes = GestureConflictChecker::conflictingRuleIDs(list);
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        showWindow(look, list);
        // The rows as the sidebar draws them, one under another, the second selected.
        const int width = ContentView::sidebarIdealWidth;
        QImage image(QSize(width, RuleRow::height() * int(list.size())) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        QPainter painter(&image);
        const QPalette palette = view->palette();
        painter.fillRect(QRect(0, 0, width, RuleRow::height() * int(list.size())), SystemFill::thinMaterial(palette));
        for (int row = 0; row < list.size(); ++row) {
            const RuleRow ruleRow{list.at(row), clashes.contains(list.at(row).id)};
            ruleRow.paint(painter, QRect(0, row * RuleRow::height(), width, RuleRow::height()), palette, row == 1, true);
        }
        painter.end();
        save(image, QStringLiteral("window_rule_rows_%1").arg(suffix(look)));
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, ShortcutRulesTheirModifiersAndThePresetMenu)
{
    auto shortcutRule = [](const QString& name, std::uint16_t keyCode, ShortcutModifiers modifiers) {
        GestureRule rule = tapRule(name, true);
        rule.action.kind = ActionKind::keyboardShortcut;
        rule.action.keyCode = keyCode;
        rule.action.modifiers = modifiers;
        return rule;
    };
    const QList<GestureRule> list{
        shortcutRule(QStringLiteral("Reopen tab"), 17, ShortcutModifiers::command | ShortcutModifiers::shift),
        shortcutRule(QStringLiteral("Lock"), 37, ShortcutModifiers::control),
        shortcutRule(QStringLiteral("Home"), 123, ShortcutModifiers::function),
    };
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        showWindow(look, list);
        view->select(SidebarSelection::gesture(rules.store.rules().at(0).id));
        QTest::qWait(50);
        auto* page = qobject_cast<RuleEditor*>(view->detailPage());
        ASSERT_TRUE(page);
        KeyboardShortcutEditor* editor = page->actionSection()->actionEditor()->keyboardShortcut();
        save(window->grab().toImage(), QStringLiteral("window_shortcut_rule_%1").arg(suffix(look)));
        QWidget* modifierRow = editor->modifierToggles()[0]->parentWidget()->parentWidget();
        save(modifierRow->grab().toImage(), QStringLiteral("window_modifier_row_%1").arg(suffix(look)));

        // The menu and its Window Tiling submenu beside it, as the screen shows them.
        QMenu* menu = editor->presetMenu();
        menu->popup(window->geometry().topLeft() + QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QMenu* tiling = menu->actions().at(2)->menu();
        ASSERT_TRUE(tiling);
        tiling->popup(menu->geometry().topRight());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tiling));
        QTest::qWait(300);
        const QRect both = menu->geometry().united(tiling->geometry());
        save(window->screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()).toImage(),
             QStringLiteral("window_preset_menu_%1").arg(suffix(look)));
        tiling->close();
        menu->close();
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, TheEmptySelection)
{
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        showWindow(look, threeRulesOneClashing());
        view->select(SidebarSelection::gesture(rules.store.rules().at(2).id));
        rules.store.deleteRules({rules.store.rules().at(2).id});
        QTest::qWait(50);
        save(window->grab().toImage(), QStringLiteral("window_empty_selection_%1").arg(suffix(look)));
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, TheStatusBarWithALastGestureAndItsCountdown)
{
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        showWindow(look, threeRulesOneClashing());
        twoFingerTap();
        scheduler.advanceBy(1.0);
        QTest::qWait(50);
        ASSERT_TRUE(touchService->gestureCountdown());
        save(view->statusBar()->grab().toImage(), QStringLiteral("window_status_bar_%1").arg(suffix(look)));
        save(window->grab().toImage(), QStringLiteral("window_with_last_gesture_%1").arg(suffix(look)));
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, TheDeletionAlert)
{
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        const QString longName = QStringLiteral("Unlock the screen with a long two-finger gesture");
        QList<GestureRule> list = threeRulesOneClashing();
        list[0].name = longName;
        showWindow(look, list);
        view->select(SidebarSelection::gesture(rules.store.rules().at(0).id));
        QTest::mouseClick(view->footer()->deleteButton(), Qt::LeftButton);
        QMessageBox* alert = view->deletionAlert();
        ASSERT_TRUE(alert);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        QTest::qWait(200);
        expectCancelLeadsADestructiveChoice(*alert, QStringLiteral("Delete Gesture"));
        // The window manager cuts a long title short; the question is in the body, whole.
        const QString question = QString::fromUtf8("Delete \u201C%1\u201D?").arg(longName);
        EXPECT_NE(alert->windowTitle(), question);
        QLabel* shown = nullptr;
        for (QLabel* label : alert->findChildren<QLabel*>()) {
            if (label->text() == question)
                shown = label;
        }
        ASSERT_TRUE(shown) << "the alert shows the whole question";
        EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()));
        EXPECT_GE(shown->width(), shown->wordWrap() ? 1 : shown->fontMetrics().horizontalAdvance(question));
        save(alert->grab().toImage(), QStringLiteral("window_deletion_alert_%1").arg(suffix(look)));
        saveScreen(QStringLiteral("window_deletion_alert_window_%1").arg(suffix(look)));
        alert->button(QMessageBox::Cancel)->click();
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, TheGestureTestSheetWaitingAndAfterADetection)
{
    for (const char* look : {NamedAppearance::aqua, NamedAppearance::darkAqua}) {
        SCOPED_TRACE(look);
        showWindow(look, threeRulesOneClashing());
        auto* overview = qobject_cast<OverviewView*>(view->detailPage());
        ASSERT_TRUE(overview);
        QTest::mouseClick(overview->testButton(), Qt::LeftButton);
        GestureTestSheet* sheet = overview->gestureTestSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        QTest::qWait(200);
        save(sheet->grab().toImage(), QStringLiteral("window_gesture_test_waiting_%1").arg(suffix(look)));
        saveScreen(QStringLiteral("window_gesture_test_waiting_window_%1").arg(suffix(look)));
        twoFingerTap();
        twoFingerTap();
        // Past the title's fade.
        QTest::qWait(400);
        save(sheet->grab().toImage(), QStringLiteral("window_gesture_test_detected_%1").arg(suffix(look)));
        EXPECT_EQ(actionsRun, 0);
        QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, EachSystemGestureWarningInItsRulesEditor)
{
    struct Row {
        const char* name;
        GestureKind gesture;
        int fingers;
    };
    const Row rows[] = {
        {"corner_draw", GestureKind::anchorDraw, 1},
        {"three_finger_tap", GestureKind::singleTap, 3},
        {"two_finger_double_tap", GestureKind::doubleTap, 2},
        {"two_finger_tap", GestureKind::singleTap, 2},
        {"two_finger_click", GestureKind::singleClick, 2},
        {"two_finger_edge_slide", GestureKind::edgeSlide, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GestureRule rule = tapRule(QStringLiteral("Warned"), true, row.fingers, row.gesture);
        rule.edgeSlideSide = EdgeSlideSide::right;
        rule.anchorCorner = AnchorCorner::bottomRight;
        rule.drawPattern = DrawPattern::circleClockwise;
        showWindow(NamedAppearance::aqua, {rule});
        view->select(SidebarSelection::gesture(rules.store.rules().at(0).id));
        auto* editor = qobject_cast<RuleEditor*>(view->detailPage());
        ASSERT_TRUE(editor);
        SystemGestureWarningView* warning = editor->gestureSection()->systemWarning();
        ASSERT_TRUE(warning);
        editor->form()->ensureWidgetVisible(warning);
        QTest::qWait(50);
        ASSERT_TRUE(warning->isVisible());
        save(window->grab().toImage(), QStringLiteral("window_warning_%1_light").arg(QString::fromLatin1(row.name)));
        closeWindow();
    }
}

TEST_F(WindowScreenshotsDesktopTest, TheShellCommandNoticeAndAlert)
{
    defaults.setBool(toQString(ShellCommandSettings::enabledKey), true);
    GestureRule rule = tapRule(QStringLiteral("Build"), true, 4);
    rule.action = GestureAction{};
    rule.action.kind = ActionKind::shellCommand;
    rule.action.value = QStringLiteral("make -C ~/src/korvanta");
    showWindow(NamedAppearance::aqua, {rule});
    view->select(SidebarSelection::gesture(rules.store.rules().at(0).id));
    auto* editor = qobject_cast<RuleEditor*>(view->detailPage());
    ASSERT_TRUE(editor);
    InlineNotice* notice = editor->actionSection()->actionEditor()->shellCommand()->permissionsNotice();
    editor->form()->ensureWidgetVisible(notice);
    QTest::qWait(50);
    ASSERT_TRUE(notice->isVisible());
    save(window->grab().toImage(), QStringLiteral("window_shell_notice_light"));

    defaults.setBool(toQString(ShellCommandSettings::enabledKey), false);
    view->select(SidebarSelection::settings());
    auto* settings = qobject_cast<SettingsView*>(view->detailPage());
    ASSERT_TRUE(settings);
    QTest::mouseClick(settings->advancedActionsSection()->shellCommandsSwitch(), Qt::LeftButton);
    QMessageBox* alert = settings->advancedActionsSection()->shellCommandWarning();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    saveScreen(QStringLiteral("window_shell_alert_light"));
    alert->close();
    closeWindow();
}

} // namespace
} // namespace korvanta
