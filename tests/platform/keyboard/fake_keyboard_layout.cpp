#include "fake_keyboard_layout.h"

namespace korvanta {

KeyboardLayout::Characters FakeKeyboardLayout::usLetters()
{
    // Index = virtual key code, as the positions of an ANSI Mac keyboard.
    static constexpr const char* keys[] = {
        "a", "s", "d", "f", "h", "g", "z", "x", "c", "v", "", "b", "q", "w", "e", "r",
        "y", "t", "1", "2", "3", "4", "6", "5", "=", "9", "7", "-", "8", "0", "]", "o",
        "u", "[", "i", "p", "\r", "l", "j", "'", "k", ";", "\\", ",", "/", "n", "m", ".",
        "\t", " ", "`",
    };
    Characters characters;
    for (std::size_t code = 0; code < std::size(keys); ++code)
        characters[code] = QString::fromLatin1(keys[code]);
    return characters;
}

} // namespace korvanta
