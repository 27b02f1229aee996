#include "actions/action_executor.h"
#include "actions/action_cue_presenter.h"
#include "actions/app_action_notifier.h"
#include "platform/accessibility/ewmh_accessibility.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/scheduler.h"
#include "platform/input/xtest_input_event_poster.h"
#include "platform/keyboard/xkb_keyboard_layout.h"
#include "platform/workspace/xdg_workspace.h"
#include "platform/x11/shared_x_connection.h"

#include "gesture_action_builders.h"
#include "layout_switching_desktop_test.h"
#include "test_client.h"
#include "test_window.h"


#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include <chrono>
#include <vector>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t modifierMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1
    | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

// The key presses a window received within a moment of the action.
std::vector<TestWindow::InputEvent> keyPresses(TestWindow& window)
{
    std::vector<TestWindow::InputEvent> events;
    std::vector<TestWindow::InputEvent> presses;
    while (auto event = window.nextInput(events.empty() ? 2000ms : 200ms)) {
        events.push_back(*event);
        if (event->type == XCB_KEY_PRESS)
            presses.push_back(*event);
    }
    return presses;
}

// The desktop's own layers over one X connection, as the program builds
// them; only the settings are the test's own.
struct DesktopLayers {
    void execute(const GestureAction& action)
    {
        ActionExecutor::execute(environment, action, 0, false, std::nullopt);
    }

    QTemporaryDir settings;
    UserDefaults defaults{QString::fromLatin1(UserDefaults::standardDomain), settings.path()};
    SharedXConnection connection;
    XTestInputEventPoster input{connection};
    EwmhAccessibility accessibility{connection};
    XdgWorkspace workspace{accessibility, connection};
    XkbKeyboardLayout keyboardLayout{connection};
    ActionCuePresenter cuePresenter{Scheduler::main(), defaults, workspace};
    AppActionNotifier appActions;
    ActionEnvironment environment{input, accessibility, workspace, keyboardLayout, cuePresenter, appActions,
                                  defaults, Scheduler::main(), {}, ActionExecutor::startDetachedInBackground};
};

class ActionExecutorDesktopTest : public DesktopTest {
protected:
    DesktopLayers layers;
};

// The same on a German layout, put back to what it was afterwards.
class ActionExecutorGermanLayoutTest : public LayoutSwitchingDesktopTest {
protected:
    void SetUp() override
    {
        LayoutSwitchingDesktopTest::SetUp();
        if (!IsSkipped())
            useLayout(QStringLiteral("de"));
    }

    DesktopLayers layers;
};

TEST_F(ActionExecutorDesktopTest, StoredShortcutsReachTheFocusedWindowAsTheirLinuxKeys)
{
    auto window = TestWindow::createFocused(3s);
    ASSERT_TRUE(window) << "the test window was not mapped and focused";
    // The window manager's own Alt+Tab would take the keys before the window.
    ASSERT_TRUE(window->grabKeyboard());
    using M = ShortcutModifiers;
    struct Row {
        const char* name;
        std::uint16_t keyCode;
        M modifiers;
        std::uint32_t keysym;
        std::uint16_t state;
        int presses; // the modifier keys and the key
    };
    const Row rows[] = {
        {"Ctrl+C", 8, M::command, XK_c, XCB_MOD_MASK_CONTROL, 2},
        {"Ctrl+Shift+T", 17, M::command | M::shift, XK_t, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, 3},
        {"Alt+Tab", 48, M::option, XK_Tab, XCB_MOD_MASK_1, 2},
        {"Super+L", 37, M::control, XK_l, XCB_MOD_MASK_4, 2},
        {"Fn+Left gives Home", 123, M::function, XK_Home, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        layers.execute(shortcut(row.keyCode, row.modifiers));
        const auto presses = keyPresses(*window);
        EXPECT_EQ(int(presses.size()), row.presses);
        std::vector<TestWindow::InputEvent> ofKey;
        for (const auto& event : presses) {
            if (window->keysym(event.detail) == row.keysym)
                ofKey.push_back(event);
        }
        ASSERT_EQ(ofKey.size(), 1u);
        EXPECT_EQ(ofKey[0].state & modifierMask, row.state);
    }
}

TEST_F(ActionExecutorDesktopTest, ATilingShortcutTilesTheFrontmostWindowThroughItsWindowMenu)
{
    auto client = TestClient::start({});
    ASSERT_TRUE(client) << "the test client did not come up";
    const auto area = client->workArea();
    ASSERT_TRUE(area);
    const WindowRect leftHalf{area->x, area->y, area->width / 2, area->height};
    layers.execute(shortcut(123, ShortcutModifiers::control));
    const auto frame = client->waitForFrame(client->windows().front(), leftHalf, 3s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x, leftHalf.x);
    EXPECT_EQ(frame->y, leftHalf.y);
    EXPECT_EQ(frame->width, leftHalf.width);
    EXPECT_EQ(frame->height, leftHalf.height);
}

TEST_F(ActionExecutorGermanLayoutTest, AShortcutLetterPressesTheKeyThatTypesItOnTheCurrentLayout)
{
    auto window = TestWindow::createFocused(3s);
    ASSERT_TRUE(window) << "the test window was not mapped and focused";
    // Z, chosen at the US position of Z, is typed by the key at the US
    // position of Y on a German keyboard.
    layers.execute(shortcut(6, ShortcutModifiers::command));
    const auto presses = keyPresses(*window);
    const std::uint8_t keyOfZ = KEY_Y + 8;
    int pressesOfZ = 0;
    for (const auto& event : presses) {
        EXPECT_NE(event.detail, KEY_Z + 8) << "the key at the US position of Z types y here";
        if (event.detail != keyOfZ)
            continue;
        ++pressesOfZ;
        EXPECT_EQ(event.state & modifierMask, XCB_MOD_MASK_CONTROL);
    }
    EXPECT_EQ(pressesOfZ, 1);
    EXPECT_EQ(window->keysym(keyOfZ), std::optional<std::uint32_t>(0x7a)) << "that key types z";
}

} // namespace
} // namespace korvanta
