#include "actions/keyboard_layout_resolver.h"
#include "platform/keyboard/xkb_keyboard_layout.h"
#include "platform/x11/shared_x_connection.h"

#include "layout_switching_desktop_test.h"


#include <gtest/gtest.h>

namespace korvanta {
namespace {

class KeyboardLayoutResolverDesktopTest : public LayoutSwitchingDesktopTest {
protected:
    std::uint16_t keyCode(const char* name, std::uint16_t fallback)
    {
        return KeyboardLayoutResolver::keyCode(QString::fromUtf8(name), fallback, layout);
    }

    SharedXConnection connection;
    XkbKeyboardLayout layout{connection};
};

TEST_F(KeyboardLayoutResolverDesktopTest, ShortcutLettersFollowTheLayoutActiveAtEachCall)
{
    useLayout(QStringLiteral("de"));
    // On German keyboards Z and Y trade places.
    EXPECT_EQ(keyCode("Z", 6), 16);
    EXPECT_EQ(keyCode("Y", 16), 6);
    EXPECT_EQ(keyCode("C", 8), 8);
    EXPECT_EQ(keyCode("Space", 49), 49);

    useLayout(QStringLiteral("us"));
    EXPECT_EQ(keyCode("Z", 6), 6);
}

} // namespace
} // namespace korvanta
