#include "test_window.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace korvanta {

namespace {

using Clock = std::chrono::steady_clock;

// Next event of the connection, polled until the deadline.
xcb_generic_event_t* nextEvent(xcb_connection_t* c, Clock::time_point deadline)
{
    xcb_flush(c);
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c))
            return event;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(c))
            return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

} // namespace

std::unique_ptr<TestWindow> TestWindow::createFocused(std::chrono::milliseconds timeout)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t values[] = {
        screen->white_pixel,
        XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS
            | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE,
    };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, 320, 240, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    constexpr char title[] = "korvanta input test";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::strlen(title), title);
    xcb_map_window(c, window);
    std::unique_ptr<TestWindow> result(new TestWindow(c, window));
    if (!result->waitFor(XCB_MAP_NOTIFY, timeout))
        return nullptr;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_warp_pointer(c, XCB_NONE, window, 0, 0, 0, 0, 160, 120);
    if (!result->waitFor(XCB_FOCUS_IN, timeout))
        return nullptr;
    return result;
}

TestWindow::TestWindow(xcb_connection_t* connection, xcb_window_t window)
    : m_connection(connection)
    , m_window(window)
{
}

TestWindow::~TestWindow()
{
    xcb_destroy_window(m_connection, m_window);
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    xcb_disconnect(m_connection);
}

bool TestWindow::waitFor(std::uint8_t responseType, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (xcb_generic_event_t* event = nextEvent(m_connection, deadline)) {
        const bool found = (event->response_type & 0x7f) == responseType;
        std::free(event);
        if (found)
            return true;
    }
    return false;
}

bool TestWindow::grabKeyboard()
{
    auto* reply = xcb_grab_keyboard_reply(
        m_connection,
        xcb_grab_keyboard(m_connection, 0, m_window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return granted;
}

std::optional<TestWindow::InputEvent> TestWindow::nextInput(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (xcb_generic_event_t* event = nextEvent(m_connection, deadline)) {
        const std::uint8_t type = event->response_type & 0x7f;
        std::optional<InputEvent> input;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE || type == XCB_BUTTON_PRESS
            || type == XCB_BUTTON_RELEASE) {
            // Key and button events share one layout.
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            input = InputEvent{type, key->detail, key->state};
        }
        std::free(event);
        if (input)
            return input;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> TestWindow::keysym(std::uint8_t keycode)
{
    auto* mapping = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, keycode, 1), nullptr);
    if (!mapping)
        return std::nullopt;
    std::optional<std::uint32_t> result;
    if (xcb_get_keyboard_mapping_keysyms_length(mapping) > 0)
        result = xcb_get_keyboard_mapping_keysyms(mapping)[0];
    std::free(mapping);
    return result;
}

} // namespace korvanta
