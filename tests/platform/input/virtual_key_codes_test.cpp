#include "platform/input/virtual_key_codes.h"

#include <gtest/gtest.h>

#include <set>

namespace korvanta {
namespace {

using namespace VirtualKeyCode;

TEST(VirtualKeyCodes, EveryAnsiKeyHasOneDistinctXKeycode)
{
    std::set<std::uint16_t> virtualKeys;
    std::set<std::uint16_t> evdevKeys;
    for (const Mapping& mapping : ansiKeys) {
        SCOPED_TRACE(mapping.virtualKey);
        EXPECT_LT(mapping.virtualKey, count);
        EXPECT_TRUE(virtualKeys.insert(mapping.virtualKey).second) << "code listed twice";
        EXPECT_TRUE(evdevKeys.insert(mapping.evdevKey).second) << "two codes share a key";
        // X keycodes stop at 255.
        EXPECT_LE(mapping.evdevKey + 8, 255);
    }
    // 128 codes less the 6 ISO and JIS keys, the 9 unused codes and fn.
    EXPECT_EQ(virtualKeys.size(), 112u);
}

TEST(VirtualKeyCodes, MapsAnsiPositionsToTheirEvdevKeys)
{
    struct Row {
        const char* name;
        std::uint16_t virtualKey;
        std::optional<std::uint8_t> keycode;
    };
    const Row rows[] = {
        {"A", 0, KEY_A + 8},
        {"Z", 6, KEY_Z + 8},
        {"Y", 16, KEY_Y + 8},
        {"grave", 50, KEY_GRAVE + 8},
        {"Delete is Backspace", 51, KEY_BACKSPACE + 8},
        {"forward delete", 117, KEY_DELETE + 8},
        {"command", 55, KEY_LEFTMETA + 8},
        {"F1", 122, KEY_F1 + 8},
        {"F20", 90, KEY_F20 + 8},
        {"F13 sits where Print does", 105, KEY_SYSRQ + 8},
        {"keypad 9", 92, KEY_KP9 + 8},
        {"Left", 123, KEY_LEFT + 8},
        {"Up", 126, KEY_UP + 8},
        {"ISO section", 10, std::nullopt},
        {"fn", 63, std::nullopt},
        {"unused 127", 127, std::nullopt},
        {"beyond the table", 128, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(xKeycode(row.virtualKey), row.keycode);
    }
}

} // namespace
} // namespace korvanta
