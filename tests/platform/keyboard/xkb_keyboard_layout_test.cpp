#include "platform/keyboard/xkb_keyboard_layout.h"

#include "platform/input/xtest_input_event_poster.h"

#include "desktop_test.h"
#include "fake_keyboard_layout.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

// Switches the server's layout with setxkbmap and puts the one it found back.
class XkbKeyboardLayoutTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        QProcess query;
        query.start("setxkbmap", {"-query"});
        ASSERT_TRUE(query.waitForFinished(5000));
        const auto match = QRegularExpression("^layout:\\s*(\\S+)$", QRegularExpression::MultilineOption)
                               .match(QString::fromLocal8Bit(query.readAllStandardOutput()));
        ASSERT_TRUE(match.hasMatch());
        savedLayout = match.captured(1);
    }

    void TearDown() override
    {
        if (!savedLayout.isEmpty()) {
            EXPECT_EQ(QProcess::execute("setxkbmap", {"-layout", savedLayout, "-option", ""}), 0);
        }
    }

    static void useLayout(const QString& layout)
    {
        ASSERT_EQ(QProcess::execute("setxkbmap", {"-layout", layout}), 0);
    }

    QString savedLayout;
    XkbKeyboardLayout layout;
};

TEST_F(XkbKeyboardLayoutTest, ReadsTheLayoutActiveAtEachCall)
{
    useLayout("us");
    const auto us = layout.unmodifiedCharacters();
    ASSERT_TRUE(us);
    const auto expected = FakeKeyboardLayout::usLetters();
    for (std::uint16_t code = 0; code <= 50; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ((*us)[code], expected[code]);
    }

    useLayout("de");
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

    // Both shift keys together switch to the second group.
    XTestInputEventPoster poster;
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
