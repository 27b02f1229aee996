#include "model/shortcut_key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvanta {
namespace {

using M = ShortcutModifiers;

TEST(ShortcutModifiers, SetOperationsKeepEveryBit)
{
    const M set = M::command | M::shift;
    EXPECT_EQ(set.rawValue, 9);
    EXPECT_TRUE(set.contains(M::command));
    EXPECT_TRUE(set.contains(M::command | M::shift));
    EXPECT_FALSE(set.contains(M::command | M::option));
    EXPECT_TRUE(M{}.isEmpty());
    EXPECT_EQ((set & M::shift), M::shift);

    // A bit outside the five members is kept and maps to no flag.
    const M foreign{32 | 1};
    EXPECT_EQ(foreign.rawValue, 33);
    EXPECT_TRUE(foreign.contains(M::command));
    EXPECT_EQ(foreign.cgFlags(), eventFlagMaskCommand);
    EXPECT_NE(foreign, M::command);
}

TEST(ShortcutKey, ChoicesAreTheOfferedKeysEachOnce)
{
    ASSERT_EQ(ShortcutKey::choices.size(), 66u);
    std::set<std::uint16_t> codes;
    for (const auto& choice : ShortcutKey::choices)
        codes.insert(choice.keyCode);
    EXPECT_EQ(codes.size(), 66u);
    EXPECT_EQ(ShortcutKey::choices.front().name, "A");
    EXPECT_EQ(ShortcutKey::choices[23].name, "=");
    EXPECT_EQ(ShortcutKey::choices[23].keyCode, 24);
    EXPECT_EQ(ShortcutKey::choices[42].name, "\u0060");
    EXPECT_EQ(ShortcutKey::choices[42].keyCode, 50);
    EXPECT_EQ(ShortcutKey::choices[46].name, "Backspace");
    EXPECT_EQ(ShortcutKey::choices[46].keyCode, 51);
    EXPECT_EQ(ShortcutKey::choices[51].name, "\u2191");
    EXPECT_EQ(ShortcutKey::choices[51].keyCode, 126);
    // Then the keys of a PC keyboard: forward Delete, Print and F1 to F12.
    EXPECT_EQ(ShortcutKey::choices[52].name, "Delete");
    EXPECT_EQ(ShortcutKey::choices[52].keyCode, 117);
    EXPECT_EQ(ShortcutKey::choices[53].name, "Print");
    EXPECT_EQ(ShortcutKey::choices[53].keyCode, 105);
    EXPECT_EQ(ShortcutKey::choices[57].name, "F4");
    EXPECT_EQ(ShortcutKey::choices[57].keyCode, 118);
    EXPECT_EQ(ShortcutKey::choices.back().name, "F12");
    EXPECT_EQ(ShortcutKey::choices.back().keyCode, 111);
}

TEST(ShortcutKey, NamesAndLabels)
{
    struct Row {
        const char* name;
        std::uint16_t keyCode;
        M modifiers;
        QString label;
    };
    const Row rows[] = {
        // A stored command modifier is the Ctrl of Linux accelerators.
        {"command C", 8, M::command, QStringLiteral("Ctrl+C")},
        {"command shift 4", 21, M::command | M::shift, QStringLiteral("Ctrl+Shift+4")},
        {"control up", 126, M::control, QStringLiteral("Super+\u2191")},
        {"option tab", 48, M::option, QStringLiteral("Alt+Tab")},
        {"fn left", 123, M::function, QStringLiteral("Fn+\u2190")},
        {"control fn F", 3, M::control | M::function, QStringLiteral("Super+Fn+F")},
        {"plain space", 49, M{}, QStringLiteral("Space")},
        {"all five, A", 0, M{31}, QStringLiteral("Ctrl+Alt+Shift+Super+Fn+A")},
        {"plain return", 36, M{}, QStringLiteral("Return")},
        {"backspace", 51, M::command, QStringLiteral("Ctrl+Backspace")},
        {"grave accent", 50, M::option, QStringLiteral("Alt+`")},
        {"comma", 43, M::command, QStringLiteral("Ctrl+,")},
        {"unlisted code", 10, M::command, QStringLiteral("Ctrl+Key 10")},
        {"unlisted 39", 39, M{}, QStringLiteral("Key 39")},
        {"foreign bit only", 126, M{32}, QStringLiteral("\u2191")},
        {"highest code", 65535, M::shift, QStringLiteral("Shift+Key 65535")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShortcutKey::label(row.keyCode, row.modifiers), row.label);
    }
    EXPECT_EQ(ShortcutKey::name(126), QStringLiteral("\u2191"));
    EXPECT_EQ(ShortcutKey::name(10), QStringLiteral("Key 10"));
}

TEST(ShortcutKey, EachModifierHasItsLinuxNameAndKey)
{
    struct Row {
        M member;
        QString name;
        std::uint16_t evdevKey;
    };
    // In the order the boxes show them and the summaries write them.
    const Row rows[] = {
        {M::command, QStringLiteral("Ctrl"), KEY_LEFTCTRL},
        {M::option, QStringLiteral("Alt"), KEY_LEFTALT},
        {M::shift, QStringLiteral("Shift"), KEY_LEFTSHIFT},
        {M::control, QStringLiteral("Super"), KEY_LEFTMETA},
        {M::function, QStringLiteral("Fn"), KEY_RESERVED},
    };
    ASSERT_EQ(ShortcutKey::modifierOrder.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name.toStdString());
        EXPECT_EQ(ShortcutKey::modifierOrder[i], rows[i].member);
        EXPECT_EQ(ShortcutKey::modifierName(rows[i].member), rows[i].name);
        EXPECT_EQ(modifierKeys[i].flag, rows[i].member.cgFlags());
        EXPECT_EQ(modifierKeys[i].evdevKey, rows[i].evdevKey);
    }
    EXPECT_EQ(ShortcutKey::modifierName(M::command | M::shift), QString());
    EXPECT_EQ(ShortcutKey::modifierName(M{32}), QString());
}

TEST(ShortcutKey, EventFlags)
{
    struct Row {
        const char* name;
        std::uint16_t keyCode;
        M modifiers;
        CGEventFlags flags;
        bool fnTransition;
    };
    const Row rows[] = {
        {"right arrow alone", 124, M{}, 0x200000, false},
        {"command shift A", 0, M::command | M::shift, 0x120000, false},
        {"option control", 5, M::option | M::control, 0xC0000, false},
        {"fn letter", 3, M::function, 0x800000, false},
        {"fn left arrow", 123, M::function, 0xA00000, true},
        {"control up arrow", 126, M::control, 0x240000, false},
        {"fn control down arrow", 125, M::control | M::function, 0xA40000, true},
        {"key below the arrows", 122, M::function, 0x800000, false},
        {"key above the arrows", 127, M::function, 0x800000, false},
        {"foreign bits", 0, M{64 | 32}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShortcutKey::eventFlags(row.keyCode, row.modifiers), row.flags);
        EXPECT_EQ(ShortcutKey::requiresFunctionKeyTransition(row.keyCode, row.modifiers), row.fnTransition);
    }
    EXPECT_EQ((M::command | M::option | M::control | M::shift | M::function).cgFlags(), 0x9E0000u);
    EXPECT_EQ(M::function.cgFlags(), 0x800000u);
}

} // namespace
} // namespace korvanta
