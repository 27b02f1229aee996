#pragma once

#include "platform/keyboard/keyboard_layout.h"

#include <xcb/xcb.h>

namespace korvanta {

// Reads the core keyboard's keymap and effective group from the X server of
// DISPLAY on every call. The connection opens on first use and again after
// it was lost.
class XkbKeyboardLayout final : public KeyboardLayout {
public:
    XkbKeyboardLayout();
    ~XkbKeyboardLayout() override;
    XkbKeyboardLayout(const XkbKeyboardLayout&) = delete;
    XkbKeyboardLayout& operator=(const XkbKeyboardLayout&) = delete;

    std::optional<Characters> unmodifiedCharacters() override;

private:
    bool connect();

    xcb_connection_t* m_connection = nullptr;
};

} // namespace korvanta
