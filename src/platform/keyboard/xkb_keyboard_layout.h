#pragma once

#include "platform/keyboard/keyboard_layout.h"

#include <xcb/xcb.h>

#include <cstdint>

namespace korvanta {

class SharedXConnection;

// Reads the core keyboard's keymap and effective group from the X server of
// DISPLAY on every call, on the program's shared connection.
class XkbKeyboardLayout final : public KeyboardLayout {
public:
    explicit XkbKeyboardLayout(SharedXConnection& connection);
    ~XkbKeyboardLayout() override;
    XkbKeyboardLayout(const XkbKeyboardLayout&) = delete;
    XkbKeyboardLayout& operator=(const XkbKeyboardLayout&) = delete;

    std::optional<Characters> unmodifiedCharacters() override;

private:
    // The connection with the XKB extension set up; null when there is none.
    xcb_connection_t* connect();

    SharedXConnection& m_shared;
    // The connection on which XKB was last set up; 0 for none yet.
    std::uint64_t m_setUpGeneration = 0;
};

} // namespace korvanta
