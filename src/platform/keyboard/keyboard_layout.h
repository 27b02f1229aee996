#pragma once

#include "platform/input/virtual_key_codes.h"

#include <QString>

#include <array>
#include <optional>

namespace korvanta {

// The keyboard layout the desktop uses right now. Main thread.
class KeyboardLayout {
public:
    // Indexed by macOS virtual key code: what the key at that position types
    // without modifiers; empty for a dead key and where there is no key.
    using Characters = std::array<QString, VirtualKeyCode::count>;

    virtual ~KeyboardLayout() = default;

    // Read afresh on every call, in the layout and group active now; absent
    // when the layout cannot be read.
    virtual std::optional<Characters> unmodifiedCharacters() = 0;
};

} // namespace korvanta
