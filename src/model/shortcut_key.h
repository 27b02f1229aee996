#pragma once

#include "model/shortcut_modifiers.h"
#include "platform/input/modifier_keys.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

namespace korvanta {

struct ShortcutKeyChoice {
    std::string_view name;
    std::uint16_t keyCode;
};

// Names, labels and event flags for macOS virtual key codes (ANSI positions).
namespace ShortcutKey {

// The keys the shortcut editor offers, in picker order, named as a Linux
// keyboard names them (the Mac's Delete is Backspace there, and the arrows
// are written as arrows). The one-character names of letters, digits and
// marks are what the executor resolves against the current keyboard layout.
inline constexpr std::array<ShortcutKeyChoice, 66> choices{{
    {"A", 0},       {"S", 1},      {"D", 2},      {"F", 3},      {"H", 4},      {"G", 5},
    {"Z", 6},       {"X", 7},      {"C", 8},      {"V", 9},      {"B", 11},     {"Q", 12},
    {"W", 13},      {"E", 14},     {"R", 15},     {"Y", 16},     {"T", 17},     {"1", 18},
    {"2", 19},      {"3", 20},     {"4", 21},     {"6", 22},     {"5", 23},     {"=", 24},
    {"9", 25},      {"7", 26},     {"-", 27},     {"8", 28},     {"0", 29},     {"O", 31},
    {"U", 32},      {"I", 34},     {"P", 35},     {"L", 37},     {"J", 38},     {"K", 40},
    {"N", 45},      {"M", 46},     {"[", 33},     {"]", 30},     {",", 43},     {"/", 44},
    {"`", 50},      {"Return", 36}, {"Tab", 48},  {"Space", 49}, {"Backspace", 51}, {"Escape", 53},
    {"\u2190", 123}, {"\u2192", 124}, {"\u2193", 125}, {"\u2191", 126},
    // The keys of a PC keyboard that Linux shortcuts use and a Mac lacks:
    // forward Delete, and Print where the Mac's F13 sits.
    {"Delete", 117}, {"Print", 105},
    {"F1", 122},    {"F2", 120},    {"F3", 99},    {"F4", 118},   {"F5", 96},    {"F6", 97},
    {"F7", 98},     {"F8", 100},    {"F9", 101},   {"F10", 109},  {"F11", 103},  {"F12", 111},
}};

constexpr bool isArrowKey(std::uint16_t keyCode) { return keyCode >= 123 && keyCode <= 126; }

// The key's name in `choices`, else "Key " and the code.
QString name(std::uint16_t keyCode);

// The five modifiers in the order of modifierKeys, the order they are written.
inline constexpr std::array<ShortcutModifiers, 5> modifierOrder = [] {
    constexpr std::array<ShortcutModifiers, 5> members{
        ShortcutModifiers::command, ShortcutModifiers::option, ShortcutModifiers::control,
        ShortcutModifiers::shift, ShortcutModifiers::function,
    };
    std::array<ShortcutModifiers, 5> ordered{};
    for (std::size_t row = 0; row < modifierKeys.size(); ++row) {
        for (const ShortcutModifiers member : members) {
            if (member.cgFlags() == modifierKeys[row].flag)
                ordered[row] = member;
        }
    }
    return ordered;
}();

// The Linux name of one modifier ("Ctrl"); empty for anything else.
QString modifierName(ShortcutModifiers member);

// The shortcut written the Linux way: the names of its modifiers in the
// table's order, then the key's name, joined by "+" ("Ctrl+Shift+T").
QString label(std::uint16_t keyCode, ShortcutModifiers modifiers);

// Arrow keys always carry the numeric-pad flag, as they do when typed.
constexpr CGEventFlags eventFlags(std::uint16_t keyCode, ShortcutModifiers modifiers)
{
    return modifiers.cgFlags() | (isArrowKey(keyCode) ? eventFlagMaskNumericPad : 0);
}

// fn with an arrow is Home, End, Page Up or Page Down: the executor wraps the
// key in a press and release of fn.
constexpr bool requiresFunctionKeyTransition(std::uint16_t keyCode, ShortcutModifiers modifiers)
{
    return isArrowKey(keyCode) && modifiers.contains(ShortcutModifiers::function);
}

} // namespace ShortcutKey

} // namespace korvanta
