#include "keyboard_group.h"

#include <xcb/xcb.h>

// The XKB protocol header names a field `explicit`.
#define explicit explicitComponents
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace korvanta {

bool lockFirstKeyboardGroup()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool locked = false;
    if (!xcb_connection_has_error(c)) {
        auto* extension = xcb_xkb_use_extension_reply(
            c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
        if (extension && extension->supported) {
            auto* error = xcb_request_check(
                c, xcb_xkb_latch_lock_state_checked(c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, XCB_XKB_GROUP_1, 0, 0, 0));
            locked = error == nullptr;
            std::free(error);
        }
        std::free(extension);
    }
    xcb_disconnect(c);
    return locked;
}

} // namespace korvanta
