#include "actions/action_executor.h"

#include "desktop_test.h"
#include "test_client.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <chrono>
#include <vector>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t modifierMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1
    | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

GestureAction shortcut(std::uint16_t keyCode, ShortcutModifiers modifiers)
{
    GestureAction action;
    action.kind = ActionKind::keyboardShortcut;
    action.keyCode = keyCode;
    action.modifiers = modifiers;
    return action;
}

// Actions run on the desktop's own layers, as the program runs them.
using ActionExecutorDesktopTest = DesktopTest;

TEST_F(ActionExecutorDesktopTest, AShortcutReachesTheFocusedWindowWithExactlyItsModifiers)
{
    auto window = TestWindow::createFocused(3s);
    ASSERT_TRUE(window) << "the test window was not mapped and focused";
    ActionExecutor::execute(shortcut(17, ShortcutModifiers::control | ShortcutModifiers::shift), 0, false,
                            std::nullopt);
    std::vector<TestWindow::InputEvent> events;
    while (auto event = window->nextInput(events.empty() ? 2000ms : 200ms))
        events.push_back(*event);
    const std::uint8_t keyT = KEY_T + 8;
    int pressesOfT = 0;
    for (const auto& event : events) {
        if (event.type != XCB_KEY_PRESS || event.detail != keyT)
            continue;
        ++pressesOfT;
        EXPECT_EQ(event.state & modifierMask, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT);
    }
    EXPECT_EQ(pressesOfT, 1);
}

TEST_F(ActionExecutorDesktopTest, ATilingShortcutTilesTheFrontmostWindowThroughItsWindowMenu)
{
    auto client = TestClient::start({});
    ASSERT_TRUE(client) << "the test client did not come up";
    const auto area = client->workArea();
    ASSERT_TRUE(area);
    const WindowRect leftHalf{area->x, area->y, area->width / 2, area->height};
    ActionExecutor::execute(shortcut(123, ShortcutModifiers::control | ShortcutModifiers::function), 0, false,
                            std::nullopt);
    const auto frame = client->waitForFrame(client->windows().front(), leftHalf, 3s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x, leftHalf.x);
    EXPECT_EQ(frame->y, leftHalf.y);
    EXPECT_EQ(frame->width, leftHalf.width);
    EXPECT_EQ(frame->height, leftHalf.height);
}

} // namespace
} // namespace korvanta
