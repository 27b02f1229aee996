#include "actions/keyboard_layout_resolver.h"
#include "platform/keyboard/keyboard_layout.h"

#include "layout_switching_desktop_test.h"


#include <gtest/gtest.h>

namespace korvanta {
namespace {

using KeyboardLayoutResolverDesktopTest = LayoutSwitchingDesktopTest;

TEST_F(KeyboardLayoutResolverDesktopTest, ShortcutLettersFollowTheLayoutActiveAtEachCall)
{
    useLayout(QStringLiteral("de"));
    // On German keyboards Z and Y trade places.
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Z"), 6), 16);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Y"), 16), 6);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("C"), 8), 8);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Space"), 49), 49);

    useLayout(QStringLiteral("us"));
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Z"), 6), 6);
}

} // namespace
} // namespace korvanta
