#include "platform/keyboard/xkb_keyboard_layout.h"

#include "platform/x11/shared_x_connection.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace korvanta {

namespace {

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* pointer) const { Free(pointer); }
};
using Context = std::unique_ptr<xkb_context, Deleter<xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, Deleter<xkb_keymap_unref>>;
using State = std::unique_ptr<xkb_state, Deleter<xkb_state_unref>>;

bool isDeadKey(xkb_keysym_t keysym)
{
    return keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_longsolidusoverlay;
}

} // namespace

XkbKeyboardLayout::XkbKeyboardLayout(SharedXConnection& connection)
    : m_shared(connection)
{
}

XkbKeyboardLayout::~XkbKeyboardLayout() = default;

xcb_connection_t* XkbKeyboardLayout::connect()
{
    XConnection* x = m_shared.get();
    if (!x)
        return nullptr;
    if (m_setUpGeneration != m_shared.generation()) {
        if (!xkb_x11_setup_xkb_extension(x->get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
            return nullptr;
        m_setUpGeneration = m_shared.generation();
    }
    return x->get();
}

std::optional<KeyboardLayout::Characters> XkbKeyboardLayout::unmodifiedCharacters()
{
    xcb_connection_t* connection = connect();
    if (!connection)
        return std::nullopt;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return std::nullopt;
    Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context)
        return std::nullopt;
    Keymap keymap(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return std::nullopt;
    State current(xkb_x11_state_new_from_device(keymap.get(), connection, device));
    State unmodified(xkb_state_new(keymap.get()));
    if (!current || !unmodified)
        return std::nullopt;
    // The group the user switched to, with no modifier held.
    const xkb_layout_index_t group = xkb_state_serialize_layout(current.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    xkb_state_update_mask(unmodified.get(), 0, 0, 0, 0, 0, group);

    Characters characters;
    for (std::uint16_t code = 0; code < VirtualKeyCode::count; ++code) {
        const auto keycode = VirtualKeyCode::xKeycode(code);
        if (!keycode)
            continue;
        const xkb_keysym_t keysym = xkb_state_key_get_one_sym(unmodified.get(), *keycode);
        if (keysym == XKB_KEY_NoSymbol || isDeadKey(keysym))
            continue;
        char text[16] = {};
        if (xkb_state_key_get_utf8(unmodified.get(), *keycode, text, sizeof text) > 0)
            characters[code] = QString::fromUtf8(text);
    }
    return characters;
}

} // namespace korvanta
