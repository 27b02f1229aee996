#include "platform/keyboard/xkb_keyboard_layout.h"
#include "platform/x11/shared_x_connection.h"

#include "platform/input/xtest_input_event_poster.h"

#include "layout_switching_desktop_test.h"
#include "fake_keyboard_layout.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

class XkbKeyboardLayoutTest : public LayoutSwitchingDesktopTest {
protected:
    SharedXConnection connection;
    XkbKeyboardLayout layout{connection};
};

TEST_F(XkbKeyboardLayoutTest, ReadsTheLayoutActiveAtEachCall)
{
    useLayout(QStringLiteral("us"));
    const auto us = layout.unmodifiedCharacters();
    ASSERT_TRUE(us);
    const auto expected = FakeKeyboardLayout::usLetters();
    for (std::uint16_t code = 0; code <= 50; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ((*us)[code], expected[code]);
    }

    useLayout(QStringLiteral("de"));
    const auto de = layout.unmodifiedCharacters();
    ASSERT_TRUE(de);
    EXPECT_EQ((*de)[6], "y") << "the key at the US position of Z";
    EXPECT_EQ((*de)[16], "z") << "the key at the US position of Y types z";
    EXPECT_EQ((*de)[41], QString::fromUtf8("ö"));
    // Both of these are dead keys on the German layout.
    EXPECT_EQ((*de)[24], "");
    EXPECT_EQ((*de)[50], "");
    EXPECT_EQ((*de)[63], "") << "fn has no key";
}

TEST_F(XkbKeyboardLayoutTest, FollowsTheGroupTheUserSwitchedTo)
{
    ASSERT_EQ(QProcess::execute("setxkbmap", {"-layout", "us,de", "-option", "", "-option", "grp:shifts_toggle"}), 0);
    const auto first = layout.unmodifiedCharacters();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[6], "z");

    // Both shift keys together switch to the second group, posted on the
    // same connection the layout reads on, as in the program.
    XTestInputEventPoster poster(connection);
    constexpr std::uint16_t rightShift = 60;
    ASSERT_TRUE(poster.postKey(rightShift, KeyTransition::down, EventFlag::shift));
    ASSERT_TRUE(poster.postKey(rightShift, KeyTransition::up, EventFlag::shift));
    const auto second = layout.unmodifiedCharacters();
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[6], "y");
    EXPECT_EQ((*second)[16], "z");
}

} // namespace
} // namespace korvanta
