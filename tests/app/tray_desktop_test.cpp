// The tray item on the test desktop: docked in a real tray and clicked with
// a real mouse, so that the desktop's own clicks reach the controller.

#include "app/application_controller.h"
#include "app/tray_icon.h"

#include "actions/app_action_notifier.h"
#include "app/launch_at_login_manager.h"
#include "app/software_update_controller.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"
#include "platform/panel/x_panel_appearance.h"
#include "platform/x11/shared_x_connection.h"

#include "controller_services.h"
#include "desktop_test.h"
#include "fake_updater.h"
#include "qt_test_printers.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QImage>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>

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

    void launch(PanelAppearance* panel = nullptr)
    {
        controller = std::make_unique<ApplicationController>(defaults, bundle, application, scheduler, appActions);
        controller->configureStatusItemColours(panel);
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

    xcb_atom_t atom(const char* name)
    {
        const XReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The window of the tray, which announces the colours of its panel.
    xcb_window_t trayOwner()
    {
        const XReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            m_x, xcb_get_selection_owner(m_x, atom("_NET_SYSTEM_TRAY_S0")), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    // The tray asks its icons to draw in this grey (16 bits a channel), as a
    // tray on a panel of the opposite shade does.
    void announceForeground(std::uint32_t grey)
    {
        const std::uint32_t colours[12] = {grey, grey, grey, 0xffff, 0, 0, 0xffff, 0x8000, 0, 0, 0xffff, 0};
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, trayOwner(), atom("_NET_SYSTEM_TRAY_COLORS"),
                            XCB_ATOM_CARDINAL, 32, 12, colours);
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
    }

    void withdrawColours()
    {
        xcb_delete_property(m_x, trayOwner(), atom("_NET_SYSTEM_TRAY_COLORS"));
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
    }

    // The embedded icon's pixels as the X server holds them.
    QImage embeddedIcon()
    {
        QWidget* embedded = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QSystemTrayIconSys"))
                embedded = widget;
        }
        if (!embedded)
            return {};
        const auto window = xcb_window_t(embedded->winId());
        const XReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr));
        if (!geometry)
            return {};
        const XReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            m_x, xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
            nullptr));
        if (!image || xcb_get_image_data_length(image.get()) < int(geometry->width) * geometry->height * 4)
            return {};
        return QImage(xcb_get_image_data(image.get()), geometry->width, geometry->height, QImage::Format_RGB32).copy();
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


// The tray announces the colour its icons read in on its panel: light on a
// dark panel, dark on a light one; the glyph takes it at each drawing.
TEST_F(TrayDesktopTest, TheGlyphIsDrawnInTheColourTheTrayAnnouncesForItsPanel)
{
    SharedXConnection connection;
    XPanelAppearance panel(connection);
    launch(&panel);
    ASSERT_NE(trayOwner(), xcb_window_t(XCB_NONE));

    const auto drawnFor = [this](std::uint32_t grey, const QImage& before) {
        announceForeground(grey);
        // As the program does when the panel says it changed.
        controller->panelAppearanceChanged();
        QImage drawn;
        EXPECT_TRUE(QTest::qWaitFor([&] { drawn = embeddedIcon(); return !drawn.isNull() && drawn != before; }, 3000))
            << "the icon was not drawn in the announced colour";
        return drawn;
    };
    const QImage onDark = drawnFor(0xffff, embeddedIcon());
    const QImage onLight = drawnFor(0x0000, onDark);
    withdrawColours();
    ASSERT_EQ(onDark.size(), onLight.size());

    // The glyph is where the two drawings differ; the dot is the same in both.
    double lightOnDark = 0;
    double darkOnLight = 0;
    int glyph = 0;
    for (int y = 0; y < onDark.height(); ++y) {
        for (int x = 0; x < onDark.width(); ++x) {
            if (onDark.pixel(x, y) == onLight.pixel(x, y))
                continue;
            ++glyph;
            lightOnDark += qGray(onDark.pixel(x, y)) / 255.0;
            darkOnLight += qGray(onLight.pixel(x, y)) / 255.0;
        }
    }
    ASSERT_GE(glyph, 20);
    EXPECT_GT(lightOnDark / glyph, 0.7) << "light on a dark panel";
    EXPECT_LT(darkOnLight / glyph, 0.3) << "dark on a light panel";

    // Pictures, to be looked at: the glyph in the colour each tray announced,
    // on a panel of that tray's shade, and both states of the dot.
    QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
    for (const auto& [name, panelColour, announced] :
         {std::tuple{"dark", QColor(0x24, 0x24, 0x24), QColor(Qt::white)},
          std::tuple{"light", QColor(0xee, 0xee, 0xee), QColor(Qt::black)}}) {
        QImage picture(QSize(2 * 23 + 12, 18 + 8) * 6, QImage::Format_ARGB32_Premultiplied);
        picture.fill(panelColour);
        QPainter painter(&picture);
        for (const bool enabled : {true, false})
            TrayIcon::image(enabled, [announced] { return announced; })
                .paint(&painter, QRect((enabled ? 4 : 31) * 6, 4 * 6, 23 * 6, 18 * 6));
        painter.end();
        EXPECT_TRUE(picture.save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/tray_icon_on_%1_panel.png")
                                     .arg(QString::fromLatin1(name))));
    }
    EXPECT_TRUE(onDark.scaled(onDark.size() * 6).save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/tray_embedded_announced_light.png")));
    EXPECT_TRUE(onLight.scaled(onLight.size() * 6).save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/tray_embedded_announced_dark.png")));
}

} // namespace
} // namespace korvanta
