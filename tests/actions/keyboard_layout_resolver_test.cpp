#include "actions/keyboard_layout_resolver.h"

#include "fake_keyboard_layout.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

// A German layout's letters as far as the test needs them: the keys at the US
// positions of Y (16) and Z (6) swapped.
KeyboardLayout::Characters germanLetters()
{
    auto characters = FakeKeyboardLayout::usLetters();
    characters[6] = QStringLiteral("y");
    characters[16] = QStringLiteral("z");
    return characters;
}

TEST(KeyboardLayoutResolver, ResolvesOneCharacterNamesOnTheCurrentLayout)
{
    struct Row {
        const char* name;
        QString key;
        std::uint16_t fallback;
        std::uint16_t expected;
    };
    const Row rows[] = {
        {"Z on German moves to the key that types z", QStringLiteral("Z"), 6, 16},
        {"Y on German moves to the key that types y", QStringLiteral("Y"), 16, 6},
        {"lower-case names match too", QStringLiteral("c"), 8, 8},
        {"a character no key types falls back", QStringLiteral("ß"), 27, 27},
        {"a character that needs Shift falls back", QStringLiteral("!"), 18, 18},
        {"longer names are not translated", QStringLiteral("Space"), 49, 49},
        {"unnamed codes are not translated", QStringLiteral("Key 10"), 10, 10},
        {"an empty name falls back", QString(), 3, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeKeyboardLayout layout;
        layout.characters = germanLetters();
        EXPECT_EQ(KeyboardLayoutResolver::keyCode(row.key, row.fallback, layout), row.expected);
    }
}

TEST(KeyboardLayoutResolver, LongNamesNeverReadTheLayout)
{
    FakeKeyboardLayout layout;
    layout.characters = FakeKeyboardLayout::usLetters();
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Return"), 36, layout), 36);
    EXPECT_EQ(layout.reads, 0);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("A"), 0, layout), 0);
    EXPECT_EQ(layout.reads, 1);
}

TEST(KeyboardLayoutResolver, TheLowestMatchingCodeWins)
{
    FakeKeyboardLayout layout;
    layout.characters = KeyboardLayout::Characters{};
    (*layout.characters)[40] = QStringLiteral("q");
    (*layout.characters)[12] = QStringLiteral("Q");
    (*layout.characters)[5] = QString(); // a dead key produces nothing
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("q"), 99, layout), 12);
}

TEST(KeyboardLayoutResolver, AnUnreadableLayoutFallsBack)
{
    FakeKeyboardLayout layout;
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Z"), 6, layout), 6);
}

TEST(KeyboardLayoutResolver, ACombinedCharacterCountsAsOne)
{
    FakeKeyboardLayout layout;
    layout.characters = KeyboardLayout::Characters{};
    (*layout.characters)[41] = QStringLiteral("e\u0301"); // e with a combining acute
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("E\u0301"), 99, layout), 41);
}

} // namespace
} // namespace korvanta
