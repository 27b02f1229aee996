#pragma once

#include "platform/input/input_event_poster.h"

#include <linux/input-event-codes.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace korvanta {

// A shortcut's modifier as a Linux desktop has it: the event flag that
// carries it, the key pressed for it and its name in the window.
struct ModifierKey {
    std::uint64_t flag;
    // KEY_RESERVED for fn, which has no X key: it is a state of the poster.
    std::uint16_t evdevKey;
    std::string_view name;
};

// The one table of the modifiers, in the order a shortcut is written
// ("Ctrl+Alt+Shift+Super+Fn") and its modifier keys are pressed. Command is
// Ctrl, the accelerator Linux applications use where a Mac uses Command;
// control, which has no such role there, is Super.
inline constexpr std::array<ModifierKey, 5> modifierKeys{{
    {EventFlag::command, KEY_LEFTCTRL, "Ctrl"},
    {EventFlag::option, KEY_LEFTALT, "Alt"},
    {EventFlag::shift, KEY_LEFTSHIFT, "Shift"},
    {EventFlag::control, KEY_LEFTMETA, "Super"},
    {EventFlag::secondaryFunction, KEY_RESERVED, "Fn"},
}};

} // namespace korvanta
