#include "platform/appearance/named_appearance.h"
#include "ui/advanced_actions_settings_section.h"
#include "ui/rule_editor_gesture_section.h"
#include "ui/rule_editor_header.h"
#include "ui/styled_label.h"
#include "ui/toggle_switch.h"

#include "desktop_test.h"
#include "rule_editor_fixture.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace korvanta {
namespace {

const char* const appearances[] = {NamedAppearance::aqua, NamedAppearance::darkAqua};

QString shotName(const QString& state, const char* appearance)
{
    const bool dark = QLatin1String(appearance) == QLatin1String(NamedAppearance::darkAqua);
    return QStringLiteral("editor_") + state + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
}

void save(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
    ASSERT_TRUE(image.save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
}

// The editor pages of the states a user meets most, on the real desktop in
// both appearances, saved for a look: each page is as tall as its form, so
// the picture holds every row the page draws.
class RuleEditorDesktopTest : public RuleEditorFixture {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display: run under scripts/with-test-desktop";
    }

    void shoot(const GestureRule& rule, const QString& state)
    {
        for (const char* appearance : appearances) {
            SCOPED_TRACE(shotName(state, appearance).toStdString());
            store.setRules({});
            // Outside the window manager, which would keep a page taller than
            // the screen within it.
            RuleEditor& page = edit(rule, Qt::Window | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
            NamedAppearance::apply(page, NamedAppearance::named(QString::fromLatin1(appearance)));
            page.resize(860, 600);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            // As tall as the form, so that nothing scrolls out of the picture.
            for (int round = 0; round < 5 && page.form()->verticalScrollBar()->maximum() > 0; ++round) {
                page.resize(860, page.height() + page.form()->verticalScrollBar()->maximum());
                QTest::qWait(50);
            }
            QTest::qWait(100);
            EXPECT_EQ(page.form()->verticalScrollBar()->maximum(), 0);
            EXPECT_LE(page.gestureSection()->width(), RuleEditor::maximumFormWidth);
            const QString name = page.header()->nameLabel()->fullText();
            EXPECT_EQ(page.header()->nameLabel()->text(), name) << "the name fits the header";
            save(page.grab().toImage(), shotName(state, appearance));
        }
    }
};

TEST_F(RuleEditorDesktopTest, ABlankRule)
{
    shoot(GestureRule(), QStringLiteral("blank_rule"));
}

TEST_F(RuleEditorDesktopTest, AThreeFingerDoubleTapWithAShortcut)
{
    GestureRule rule = ruleWith(GestureKind::doubleTap, 3,
        shortcut(21, ShortcutModifiers::command | ShortcutModifiers::shift));
    rule.name = QStringLiteral("Capture an area");
    rule.isEnabled = true;
    shoot(rule, QStringLiteral("double_tap_shortcut"));
}

TEST_F(RuleEditorDesktopTest, AnEdgeSlideForTheVolume)
{
    GestureRule rule = ruleWith(GestureKind::edgeSlide, 2, actionOf(ActionKind::adjustVolume));
    rule.name = QStringLiteral("Volume");
    rule.edgeSlideSide = EdgeSlideSide::right;
    rule.isEnabled = true;
    shoot(rule, QStringLiteral("edge_slide_volume"));
}

TEST_F(RuleEditorDesktopTest, ACornerDrawWithAShellCommandWaitingForAcknowledgement)
{
    setShellCommandsEnabled(true);
    GestureRule rule = ruleWith(GestureKind::anchorDraw, std::nullopt,
        actionOf(ActionKind::shellCommand, QStringLiteral("open ~/Downloads")));
    rule.name = QStringLiteral("Downloads");
    rule.anchorCorner = AnchorCorner::topRight;
    rule.drawPattern = DrawPattern::lShape;
    shoot(rule, QStringLiteral("corner_draw_shell_command"));
}

TEST_F(RuleEditorDesktopTest, AnApplicationLaunchWithArguments)
{
    GestureAction launch = actionOf(ActionKind::launchApplication,
        QStringLiteral("/usr/share/applications/org.gnome.Terminal.desktop"));
    launch.applicationArguments = QStringList{QStringLiteral("--window"), QStringLiteral("--title=Build logs")};
    launch.customCueLabel = QStringLiteral("Terminal");
    GestureRule rule = ruleWith(GestureKind::singleForceClick, 4, launch);
    rule.name = QStringLiteral("Terminal");
    rule.isEnabled = true;
    shoot(rule, QStringLiteral("application_arguments"));
}

TEST_F(RuleEditorDesktopTest, TheShellCommandAlert)
{
    for (const char* appearance : appearances) {
        SCOPED_TRACE(appearance);
        const QPalette before = QApplication::palette();
        // The alert is a window of its own: it takes the desktop's appearance.
        QApplication::setPalette(NamedAppearance::named(QString::fromLatin1(appearance))->palette);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* section = new AdvancedActionsSettingsSection(defaults);
        layout->addWidget(section);
        window.resize(620, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(section->shellCommandsSwitch(), Qt::LeftButton);
        QMessageBox* alert = section->shellCommandWarning();
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        QTest::qWait(100);
        EXPECT_EQ(alert->text(), "Enable Shell Commands?");
        save(alert->grab().toImage(), shotName(QStringLiteral("shell_command_alert"), appearance));
        alert->reject();
        EXPECT_FALSE(ShellCommandSettings::isEnabled(defaults));
        QApplication::setPalette(before);
    }
}

} // namespace
} // namespace korvanta
