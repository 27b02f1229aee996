// The tray item on the test desktop: docked in a real tray and clicked with
// a real mouse, so that the desktop's own clicks reach the controller.

#include "app/application_controller.h"

#include "actions/app_action_notifier.h"
#include "app/launch_at_login_manager.h"
#include "app/software_update_controller.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"

#include "controller_services.h"
#include "desktop_test.h"
#include "fake_updater.h"
#include "qt_test_printers.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <memory>

namespace korvanta {
namespace {

class TrayDesktopTest : public DesktopTest, protected ControllerServices {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        m_x = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_x));
    }

    void TearDown() override
    {
        controller.reset();
        window.reset();
        if (m_x)
            xcb_disconnect(m_x);
    }

    void launch()
    {
        controller = std::make_unique<ApplicationController>(defaults, bundle, application, scheduler, appActions);
        controller->configureRuntime(&store, &service, &launchAtLogin, &updates);
        controller->applicationWillFinishLaunching();
        window = std::make_unique<QMainWindow>();
        window->setWindowTitle(QStringLiteral("Korvanta"));
        window->menuBar()->addMenu(QStringLiteral("Window"));
        window->show();
        controller->applicationDidFinishLaunching();
        scheduler.advanceBy(0.0);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !controller->statusItem()->geometry().isEmpty(); }, 5000))
            << "the icon was not docked in the tray";
        // The tray maps the icon a moment after it embeds it.
        QTest::qWait(500);
    }

    // A click of the desktop's mouse at the middle of the tray icon.
    void clickIcon(std::uint8_t button)
    {
        pressIcon(button);
        releaseButton(button);
    }

    void pressIcon(std::uint8_t button)
    {
        const QPoint at = controller->statusItem()->geometry().center();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        xcb_test_fake_input(m_x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(at.x()),
                            std::int16_t(at.y()), 0);
        xcb_test_fake_input(m_x, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
    }

    void releaseButton(std::uint8_t button)
    {
        xcb_test_fake_input(m_x, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
    }

    bool menuOpens()
    {
        return QTest::qWaitFor(
            [this] { return controller->openStatusMenu() && controller->openStatusMenu()->isVisible(); }, 3000);
    }

    QStringList menuTitles() const { return korvanta::menuTitles(*controller->openStatusMenu()); }

    AppBundle bundle{{}};
    SoftwareUpdateController updates{bundle, [](const UpdaterConfiguration& configuration, UpdaterDelegate& delegate) {
                                         return std::make_unique<FakeUpdater>(configuration, delegate);
                                     }};
    std::unique_ptr<ApplicationController> controller;
    std::unique_ptr<QMainWindow> window;
    xcb_connection_t* m_x = nullptr;
};

TEST_F(TrayDesktopTest, ARightClickOpensTheMenuOfTheMomentAndALeftClickTogglesTheWindow)
{
    launch();
    service.setGestureEnabled(false); // from outside the menu, as the settings page does
    EXPECT_EQ(controller->statusItemAccessibilityLabel(), QStringLiteral("Korvanta, gestures disabled"));
    QStringList embedded;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys"))
            embedded.append(widget->windowTitle());
    }
    EXPECT_EQ(embedded, QStringList{QStringLiteral("Korvanta, gestures disabled")}) << "the tray reads the new label";

    clickIcon(3);
    ASSERT_TRUE(menuOpens()) << "a right click opened no menu";
    EXPECT_EQ(menuTitles(), (QStringList{"Gestures enabled", "Launch at Login", "Gesture recognition is off", "—",
                                         "Hide Korvanta", QString::fromUtf8("Check for Updates…"), "—", "Quit"}));
    const auto items = controller->openStatusMenu()->actions();
    EXPECT_FALSE(items.at(0)->isChecked());
    EXPECT_TRUE(items.at(0)->isEnabled());
    EXPECT_FALSE(items.at(2)->isEnabled());
    EXPECT_FALSE(items.at(5)->isEnabled()) << "this build offers no updates";
    controller->openStatusMenu()->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller->openStatusMenu() == nullptr; }, 3000))
        << "the menu is dropped once it closes";

    clickIcon(1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 3000)) << "a left click hides the window";
    EXPECT_EQ(controller->openStatusMenu(), nullptr);
}

TEST_F(TrayDesktopTest, TheMenuShowsWhyTheTrackpadIsUnavailable)
{
    provider->startsAs = TrackpadContactProviderStatus::unavailable(QStringLiteral("No touchpad was found."));
    launch();
    clickIcon(3);
    ASSERT_TRUE(menuOpens());
    EXPECT_EQ(controller->openStatusMenu()->actions().at(2)->text(), QStringLiteral("No touchpad was found."));
    controller->openStatusMenu()->close();
}


// Counts the mouse buttons that reach the tray icon's window, ahead of every
// other filter, so that a test knows a click has arrived.
class TrayButtonCounter final : public QObject {
public:
    TrayButtonCounter() { qApp->installEventFilter(this); }
    ~TrayButtonCounter() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->inherits("QSystemTrayIconSys")) {
            if (event->type() == QEvent::MouseButtonPress)
                ++presses;
            else if (event->type() == QEvent::MouseButtonRelease)
                ++releases;
        }
        return false;
    }

    int presses = 0;
    int releases = 0;
};

TEST_F(TrayDesktopTest, OnlyTheLeftAndRightButtonsActAndOnlyWhenTheyComeUp)
{
    launch();
    TrayButtonCounter buttons;

    clickIcon(2);
    ASSERT_TRUE(QTest::qWaitFor([&buttons] { return buttons.releases == 1; }, 3000));
    EXPECT_TRUE(window->isVisible()) << "a middle click does nothing";
    EXPECT_EQ(controller->openStatusMenu(), nullptr);

    pressIcon(1);
    ASSERT_TRUE(QTest::qWaitFor([&buttons] { return buttons.presses == 2; }, 3000));
    EXPECT_TRUE(window->isVisible()) << "a left press does not act before the button comes up";
    releaseButton(1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 3000)) << "the left button's release acts";

    pressIcon(3);
    ASSERT_TRUE(QTest::qWaitFor([&buttons] { return buttons.presses == 3; }, 3000));
    EXPECT_EQ(controller->openStatusMenu(), nullptr) << "a right press does not act before the button comes up";
    releaseButton(3);
    ASSERT_TRUE(menuOpens()) << "the right button's release opens the menu";
    controller->openStatusMenu()->close();
}

} // namespace
} // namespace korvanta
