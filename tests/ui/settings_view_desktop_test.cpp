#include "platform/appearance/named_appearance.h"
#include "actions/action_cue_settings.h"
#include "ui/action_cue_settings_section.h"
#include "ui/advanced_actions_settings_section.h"
#include "ui/content_view.h"
#include "ui/general_settings_section.h"
#include "ui/settings_view.h"
#include "ui/stepped_slider.h"
#include "ui/toggle_switch.h"

#include "rule_fixtures.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace korvanta {
namespace {

// The two looks the pictures are taken in.
struct Look {
    const char* appearanceName;
    AppAppearance appearance;
    const char* suffix;
};
constexpr Look looks[] = {
    {NamedAppearance::aqua, AppAppearance::light, "light"},
    {NamedAppearance::darkAqua, AppAppearance::dark, "dark"},
};

// The settings page in the configuration window on the test desktop, in both
// appearances; its pictures land in screenshots/ of the build tree, to be
// looked at.
class SettingsViewDesktopTest : public WindowFixture {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display: run under scripts/with-test-desktop";
        QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
        startListening();
    }

    // The window as the program shows it with Settings chosen.
    SettingsView* showSettings(const Look& look)
    {
        rules.store.setRules({testing::tapRule(QStringLiteral("Copy"), true)});
        // The picker shows the look the window is given.
        appearance.setAppearance(look.appearance);
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Korvanta"));
        NamedAppearance::apply(*window, NamedAppearance::named(QString::fromLatin1(look.appearanceName)));
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new ContentView(environment());
        layout->addWidget(view);
        window->resize(ContentView::minimumWidth + 120, ContentView::minimumHeight + 80);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view->openSettings();
        QTest::qWait(100);
        return qobject_cast<SettingsView*>(view->detailPage());
    }

    static void save(const QImage& image, const QString& name, const Look& look)
    {
        EXPECT_TRUE(image.save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/") + name + QLatin1Char('_')
                               + QString::fromLatin1(look.suffix) + QStringLiteral(".png")));
    }

    std::unique_ptr<QWidget> window;
};

// One notch of the desktop's wheel with the pointer over `widget`.
void turnWheelOver(const QWidget& widget, bool up)
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(x));
    const QPoint at = widget.mapToGlobal(widget.rect().center());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint8_t button = up ? 4 : 5;
    xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(at.x()), std::int16_t(at.y()), 0);
    xcb_test_fake_input(x, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(x, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    xcb_disconnect(x);
}

TEST_F(SettingsViewDesktopTest, TheWheelScrollsThePageAndTurnsOnlyAFocusedControl)
{
    defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), true);
    defaults.setDouble(QString::fromLatin1(ActionCueSettings::durationKey), 3.0);
    SettingsView* page = showSettings(looks[0]);
    ASSERT_TRUE(page);
    window->activateWindow();
    SteppedSlider* duration = page->actionCueSection()->durationSlider();
    QComboBox* appearancePicker = page->generalSection()->appearancePicker();
    QScrollBar* scroll = page->verticalScrollBar();

    for (QWidget* control : {static_cast<QWidget*>(duration), static_cast<QWidget*>(appearancePicker)}) {
        SCOPED_TRACE(control->metaObject()->className());
        page->ensureWidgetVisible(control, 0, page->viewport()->height() / 3);
        QTest::qWait(0);
        const int scrolled = scroll->value();
        const bool up = scrolled > 0;
        turnWheelOver(*control, up);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->value() != scrolled; }, 3000))
            << "the turn did not reach the page";
        EXPECT_DOUBLE_EQ(duration->stepValue(), 3.0);
        EXPECT_EQ(appearancePicker->currentIndex(), int(AppAppearance::light));
        EXPECT_FALSE(control->hasFocus());
    }

    page->ensureWidgetVisible(duration, 0, page->viewport()->height() / 3);
    duration->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([duration] { return duration->hasFocus(); }, 3000));
    const int scrolled = scroll->value();
    turnWheelOver(*duration, true);
    EXPECT_TRUE(QTest::qWaitFor([duration] { return duration->stepValue() != 3.0; }, 3000))
        << "a focused slider turns with the wheel";
    EXPECT_EQ(scroll->value(), scrolled);
}

TEST_F(SettingsViewDesktopTest, ThePageScrolledThroughItsSixSections)
{
    for (const Look& look : looks) {
        SCOPED_TRACE(look.suffix);
        SettingsView* page = showSettings(look);
        ASSERT_TRUE(page);
        QScrollBar* scroll = page->verticalScrollBar();
        ASSERT_GT(scroll->maximum(), 0) << "the six sections fit without scrolling";
        // Each picture overlaps the one before by a little, so nothing falls between two.
        const int stride = page->viewport()->height() - 60;
        int part = 1;
        for (int offset = 0;; offset += stride) {
            scroll->setValue(std::min(offset, scroll->maximum()));
            QTest::qWait(50);
            save(window->grab().toImage(), QStringLiteral("settings_%1").arg(part++), look);
            if (offset >= scroll->maximum())
                break;
        }
        EXPECT_GE(part, 3);
        window.reset();
    }
}

TEST_F(SettingsViewDesktopTest, TheShellCommandAlert)
{
    for (const Look& look : looks) {
        SCOPED_TRACE(look.suffix);
        SettingsView* page = showSettings(look);
        ASSERT_TRUE(page);
        AdvancedActionsSettingsSection* section = page->advancedActionsSection();
        page->ensureWidgetVisible(section);
        QTest::mouseClick(section->shellCommandsSwitch(), Qt::LeftButton);
        QMessageBox* alert = section->shellCommandWarning();
        ASSERT_TRUE(alert);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        QTest::qWait(300);
        expectCancelLeadsADestructiveChoice(*alert, QStringLiteral("I Understand — Enable"));
        EXPECT_EQ(alert->palette().color(QPalette::Window), window->palette().color(QPalette::Window))
            << "the alert takes the window's appearance";
        save(alert->grab().toImage(), QStringLiteral("settings_shell_command_alert"), look);
        // The alert over the window, as the user sees it.
        const QRect frame = window->frameGeometry();
        save(window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(),
             QStringLiteral("settings_shell_command_alert_window"), look);
        alert->button(QMessageBox::Cancel)->click();
        QTest::qWait(0);
        EXPECT_FALSE(section->shellCommandsSwitch()->isChecked());
        window.reset();
    }
}


// The action cue section once its switch is on, and the Appearance list open
// over the window in the window's appearance.
TEST_F(SettingsViewDesktopTest, TheCuesSwitchedOnAndTheAppearanceListOpen)
{
    for (const Look& look : looks) {
        SCOPED_TRACE(look.suffix);
        defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), false);
        SettingsView* page = showSettings(look);
        ASSERT_TRUE(page);
        ActionCueSettingsSection* cues = page->actionCueSection();
        page->ensureWidgetVisible(cues->opacitySlider());
        QTest::mouseClick(cues->enabledSwitch(), Qt::LeftButton);
        ASSERT_TRUE(cues->durationSlider()->isEnabled());
        QTest::qWait(50);
        save(window->grab().toImage(), QStringLiteral("settings_cues_on"), look);

        QComboBox* picker = page->generalSection()->appearancePicker();
        page->ensureWidgetVisible(picker);
        QTest::qWait(50);
        picker->showPopup();
        QWidget* list = picker->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        QTest::qWait(300);
        // As drawn: the list is as light or as dark as the window's fields.
        const QImage shown = list->grab().toImage();
        double lightness = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                lightness += qGray(shown.pixel(x, y)) / 255.0;
        }
        lightness /= double(shown.width()) * shown.height();
        const bool darkLook = look.appearance == AppAppearance::dark;
        EXPECT_EQ(lightness < 0.5, darkLook) << "the list takes the window's appearance, lightness " << lightness;
        const QRect area = window->frameGeometry().united(list->frameGeometry());
        save(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(),
             QStringLiteral("settings_appearance_list_open"), look);
        picker->hidePopup();
        window.reset();
    }
}

} // namespace
} // namespace korvanta
