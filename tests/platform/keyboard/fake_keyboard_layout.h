#pragma once

#include "platform/keyboard/keyboard_layout.h"

namespace korvanta {

// A layout that tests set up key by key; without characters it cannot be
// read, like a desktop without a keymap.
class FakeKeyboardLayout final : public KeyboardLayout {
public:
    std::optional<Characters> unmodifiedCharacters() override
    {
        ++reads;
        return characters;
    }

    // The characters of the ANSI US layout for the letters, digits and the
    // keys between them, and empty elsewhere.
    static Characters usLetters();

    std::optional<Characters> characters;
    int reads = 0;
};

} // namespace korvanta
