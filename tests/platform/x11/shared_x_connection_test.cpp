#include "platform/x11/shared_x_connection.h"

#include "platform/accessibility/ewmh_accessibility.h"
#include "platform/input/xtest_input_event_poster.h"
#include "platform/keyboard/xkb_keyboard_layout.h"

#include "desktop_test.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

using SharedXConnectionTest = DesktopTest;

TEST_F(SharedXConnectionTest, EveryLayerWorksOnTheOneConnection)
{
    auto window = TestWindow::createFocused(3s);
    ASSERT_TRUE(window) << "the test window was not mapped and focused";
    SharedXConnection connection;
    XTestInputEventPoster input(connection);
    EwmhAccessibility accessibility(connection);
    XkbKeyboardLayout layout(connection);

    EXPECT_TRUE(accessibility.isTrusted());
    EXPECT_TRUE(layout.unmodifiedCharacters().has_value());

    // A request of another layer that the server refuses leaves its error on
    // the shared connection; the poster must not take it for its own.
    XConnection* x = connection.get();
    ASSERT_NE(x, nullptr);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x->get(), 0x1fffffff, XCB_CW_EVENT_MASK, &mask);
    EXPECT_TRUE(input.postMiddleButton(KeyTransition::down));
    EXPECT_TRUE(input.postMiddleButton(KeyTransition::up));

    const auto press = window->nextInput(2s);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->type, XCB_BUTTON_PRESS);
    EXPECT_EQ(press->detail, 2);
    EXPECT_EQ(connection.generation(), 1u) << "one connection served every layer";
}

TEST(SharedXConnection, OpensNothingWithoutADisplay)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    SharedXConnection connection;
    const XConnection* opened = connection.get();
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(connection.generation(), 0u);
}

} // namespace
} // namespace korvanta
