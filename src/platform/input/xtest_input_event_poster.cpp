#include "platform/input/xtest_input_event_poster.h"

#include "platform/input/modifier_keys.h"
#include "platform/x11/shared_x_connection.h"
#include "platform/x11/x_connection.h"

#include <xcb/xtest.h>

#include <vector>

namespace korvanta {

namespace {

// What an arrow means while fn is down.
std::optional<std::uint16_t> functionArrowKey(std::uint16_t virtualKeyCode)
{
    switch (virtualKeyCode) {
    case VirtualKeyCode::leftArrow:
        return KEY_HOME;
    case VirtualKeyCode::rightArrow:
        return KEY_END;
    case VirtualKeyCode::upArrow:
        return KEY_PAGEUP;
    case VirtualKeyCode::downArrow:
        return KEY_PAGEDOWN;
    default:
        return std::nullopt;
    }
}

InputPostError fromConnectionError(XConnectionError error)
{
    switch (error) {
    case XConnectionError::connectionLost:
        return InputPostError::connectionLost;
    case XConnectionError::timeout:
        return InputPostError::timeout;
    case XConnectionError::requestFailed:
        return InputPostError::rejected;
    }
    return InputPostError::rejected;
}

} // namespace

XTestInputEventPoster::XTestInputEventPoster(SharedXConnection& connection)
    : m_shared(connection)
{
}

XTestInputEventPoster::~XTestInputEventPoster() = default;

std::optional<InputPostError> XTestInputEventPoster::connect()
{
    XConnection* x = m_shared.get();
    if (!x)
        return InputPostError::noDisplay;
    if (m_checkedGeneration == m_shared.generation())
        return std::nullopt;
    const auto deadline = XConnection::deadlineAfter(confirmationTimeout);
    constexpr std::string_view name = "XTEST";
    XConnectionError error{};
    auto extension = x->reply<xcb_query_extension_reply_t>(xcb_query_extension(x->get(), name.size(), name.data()),
                                                           deadline, &error);
    if (!extension)
        return fromConnectionError(error);
    // The extension's opcode is now known to the server; fetching it for
    // xcb's own table answers at once.
    if (!extension->present || !xcb_get_extension_data(x->get(), &xcb_test_id))
        return InputPostError::noXTest;
    m_checkedGeneration = m_shared.generation();
    return std::nullopt;
}

InputPostResult XTestInputEventPoster::send(std::span<const FakeEvent> events)
{
    if (auto error = connect())
        return InputPostResult::failure(*error);
    XConnection& x = *m_shared.get();
    xcb_connection_t* c = x.get();
    std::optional<std::uint16_t> first;
    std::uint16_t last = 0;
    for (const FakeEvent& event : events) {
        last = xcb_test_fake_input(c, event.type, event.detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0).sequence;
        first = first.value_or(last);
    }
    if (auto error = x.roundTrip(XConnection::deadlineAfter(confirmationTimeout)))
        return InputPostResult::failure(fromConnectionError(*error));
    // The other layers' events and errors arrive on the same connection;
    // only an error about one of these requests is the server refusing them.
    // Sequence numbers are compared as the 16 bits the server sends.
    bool refused = false;
    x.drainEvents([&](const xcb_generic_event_t& event) {
        if (event.response_type == 0 && first)
            refused |= std::uint16_t(event.sequence - *first) <= std::uint16_t(last - *first);
    });
    if (refused)
        return InputPostResult::failure(InputPostError::rejected);
    return InputPostResult::success();
}

InputPostResult XTestInputEventPoster::postFunctionKey(KeyTransition transition)
{
    if (auto error = connect())
        return InputPostResult::failure(*error);
    m_functionDown = transition == KeyTransition::down;
    return InputPostResult::success();
}

InputPostResult XTestInputEventPoster::postKey(std::uint16_t virtualKeyCode, KeyTransition transition,
                                               std::uint64_t flags)
{
    std::optional<std::uint8_t> keycode;
    if (transition == KeyTransition::up && virtualKeyCode < VirtualKeyCode::count
        && m_pressedKeycode[virtualKeyCode] != 0) {
        keycode = m_pressedKeycode[virtualKeyCode];
    } else if (auto arrow = functionArrowKey(virtualKeyCode); arrow && m_functionDown) {
        keycode = VirtualKeyCode::xKeycodeOfEvdev(*arrow);
    } else {
        keycode = VirtualKeyCode::xKeycode(virtualKeyCode);
    }
    if (!keycode)
        return InputPostResult::failure(InputPostError::unknownKey);

    std::vector<FakeEvent> events;
    if (transition == KeyTransition::down) {
        // Pressed in the table's order before the key, released in reverse after it.
        for (const ModifierKey& modifier : modifierKeys) {
            if ((flags & modifier.flag) && modifier.evdevKey != KEY_RESERVED)
                events.push_back({XCB_KEY_PRESS, VirtualKeyCode::xKeycodeOfEvdev(modifier.evdevKey)});
        }
        events.push_back({XCB_KEY_PRESS, *keycode});
    } else {
        events.push_back({XCB_KEY_RELEASE, *keycode});
        for (auto it = std::rbegin(modifierKeys); it != std::rend(modifierKeys); ++it) {
            if ((flags & it->flag) && it->evdevKey != KEY_RESERVED)
                events.push_back({XCB_KEY_RELEASE, VirtualKeyCode::xKeycodeOfEvdev(it->evdevKey)});
        }
    }
    InputPostResult result = send(events);
    if (result && virtualKeyCode < VirtualKeyCode::count)
        m_pressedKeycode[virtualKeyCode] = transition == KeyTransition::down ? *keycode : 0;
    return result;
}

InputPostResult XTestInputEventPoster::postMiddleButton(KeyTransition transition)
{
    constexpr std::uint8_t middleButton = 2;
    const FakeEvent event{transition == KeyTransition::down ? std::uint8_t(XCB_BUTTON_PRESS)
                                                            : std::uint8_t(XCB_BUTTON_RELEASE),
                          middleButton};
    return send({&event, 1});
}

InputPostResult XTestInputEventPoster::postVolumeKey(VolumeKey key, KeyTransition transition)
{
    const std::uint16_t evdev = key == VolumeKey::raise ? KEY_VOLUMEUP : KEY_VOLUMEDOWN;
    const FakeEvent event{transition == KeyTransition::down ? std::uint8_t(XCB_KEY_PRESS)
                                                            : std::uint8_t(XCB_KEY_RELEASE),
                          VirtualKeyCode::xKeycodeOfEvdev(evdev)};
    return send({&event, 1});
}

} // namespace korvanta
