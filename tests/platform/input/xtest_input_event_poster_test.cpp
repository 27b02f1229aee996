#include "platform/input/xtest_input_event_poster.h"
#include "platform/x11/shared_x_connection.h"

#include "desktop_test.h"
#include "test_window.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <vector>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t modifierMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL
    | XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

class XTestInputEventPosterTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        window = TestWindow::createFocused(3s);
        ASSERT_TRUE(window) << "the test window was not mapped and focused";
    }

    // The events the window has received, until none arrives for a moment.
    std::vector<TestWindow::InputEvent> received()
    {
        std::vector<TestWindow::InputEvent> events;
        while (auto event = window->nextInput(events.empty() ? 2000ms : 200ms))
            events.push_back(*event);
        return events;
    }

    void expectTypes(const std::vector<TestWindow::InputEvent>& events, std::vector<int> keycodes)
    {
        ASSERT_EQ(events.size(), keycodes.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(events[i].detail, keycodes[i]);
        }
    }

    SharedXConnection connection;
    XTestInputEventPoster poster{connection};
    std::unique_ptr<TestWindow> window;
};

TEST_F(XTestInputEventPosterTest, TheFocusedWindowSeesTheKeyWithExactlyItsModifiers)
{
    struct Row {
        const char* name;
        std::uint16_t virtualKey;
        std::uint64_t flags;
        std::uint8_t keycode;
        std::uint16_t state;
    };
    const Row rows[] = {
        // Command is pressed as Ctrl, option as Alt, control as Super.
        {"command+shift+T", 17, EventFlag::command | EventFlag::shift, KEY_T + 8,
         XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT},
        {"a letter alone", 0, 0, KEY_A + 8, 0},
        {"command+option+C", 8, EventFlag::command | EventFlag::option, KEY_C + 8,
         XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1},
        {"control+L", 37, EventFlag::control, KEY_L + 8, XCB_MOD_MASK_4},
        // The numeric-pad and secondary-fn masks press nothing.
        {"numeric-pad Left", 123, EventFlag::numericPad | EventFlag::secondaryFunction, KEY_LEFT + 8, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(poster.postKey(row.virtualKey, KeyTransition::down, row.flags));
        ASSERT_TRUE(poster.postKey(row.virtualKey, KeyTransition::up, row.flags));
        const auto events = received();
        std::vector<TestWindow::InputEvent> ofKey;
        int held = 0;
        for (const auto& event : events) {
            held += event.type == XCB_KEY_PRESS ? 1 : -1;
            if (event.detail == row.keycode)
                ofKey.push_back(event);
        }
        ASSERT_EQ(ofKey.size(), 2u);
        EXPECT_EQ(ofKey[0].type, XCB_KEY_PRESS);
        EXPECT_EQ(ofKey[0].state & modifierMask, row.state);
        EXPECT_EQ(ofKey[1].type, XCB_KEY_RELEASE);
        EXPECT_EQ(ofKey[1].state & modifierMask, row.state) << "modifiers are released after the key";
        EXPECT_EQ(held, 0) << "every key pressed is released again";
    }
}

TEST_F(XTestInputEventPosterTest, FnTurnsTheArrowsIntoHomeEndAndPageKeys)
{
    struct Row {
        const char* name;
        std::uint16_t virtualKey;
        std::uint32_t keysym;
    };
    const Row rows[] = {
        {"Left", 123, XK_Home},
        {"Right", 124, XK_End},
        {"Up", 126, XK_Page_Up},
        {"Down", 125, XK_Page_Down},
    };
    const std::uint64_t flags = EventFlag::secondaryFunction | EventFlag::numericPad;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(poster.postFunctionKey(KeyTransition::down));
        ASSERT_TRUE(poster.postKey(row.virtualKey, KeyTransition::down, flags));
        ASSERT_TRUE(poster.postKey(row.virtualKey, KeyTransition::up, flags));
        ASSERT_TRUE(poster.postFunctionKey(KeyTransition::up));
        const auto events = received();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].type, XCB_KEY_PRESS);
        EXPECT_EQ(events[1].type, XCB_KEY_RELEASE);
        EXPECT_EQ(events[0].detail, events[1].detail);
        EXPECT_EQ(window->keysym(events[0].detail), row.keysym);
        EXPECT_EQ(events[0].state & modifierMask, 0);
    }

    // An up after fn went away still releases the key the down pressed.
    ASSERT_TRUE(poster.postFunctionKey(KeyTransition::down));
    ASSERT_TRUE(poster.postKey(123, KeyTransition::down, flags));
    ASSERT_TRUE(poster.postFunctionKey(KeyTransition::up));
    ASSERT_TRUE(poster.postKey(123, KeyTransition::up, flags));
    expectTypes(received(), {KEY_HOME + 8, KEY_HOME + 8});
}

TEST_F(XTestInputEventPosterTest, TheMiddleButtonClicksWhereThePointerIs)
{
    ASSERT_TRUE(poster.postMiddleButton(KeyTransition::down));
    ASSERT_TRUE(poster.postMiddleButton(KeyTransition::up));
    const auto events = received();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, XCB_BUTTON_PRESS);
    EXPECT_EQ(events[0].detail, 2);
    EXPECT_EQ(events[1].type, XCB_BUTTON_RELEASE);
    EXPECT_EQ(events[1].detail, 2);
}

TEST_F(XTestInputEventPosterTest, VolumeKeysArriveAsTheMediaKeys)
{
    for (VolumeKey key : {VolumeKey::raise, VolumeKey::lower}) {
        ASSERT_TRUE(poster.postVolumeKey(key, KeyTransition::down));
        ASSERT_TRUE(poster.postVolumeKey(key, KeyTransition::up));
        const auto events = received();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].type, XCB_KEY_PRESS);
        EXPECT_EQ(events[1].type, XCB_KEY_RELEASE);
        EXPECT_EQ(window->keysym(events[0].detail),
                  key == VolumeKey::raise ? XF86XK_AudioRaiseVolume : XF86XK_AudioLowerVolume);
    }
}

TEST_F(XTestInputEventPosterTest, AKeyWithoutAPositionIsRefused)
{
    const auto result = poster.postKey(10, KeyTransition::down, 0);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error, InputPostError::unknownKey);
}

TEST(XTestInputEventPoster, FailsClearlyWithoutADisplay)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    SharedXConnection connection;
    XTestInputEventPoster poster(connection);
    const auto result = poster.postKey(0, KeyTransition::down, 0);
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error, InputPostError::noDisplay);
}

} // namespace
} // namespace korvanta
