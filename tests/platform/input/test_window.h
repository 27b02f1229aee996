#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace korvanta {

// A top-level window on a connection of its own that a desktop test focuses
// and whose input events it reads back.
class TestWindow {
public:
    struct InputEvent {
        std::uint8_t type = 0;   // XCB_KEY_PRESS, XCB_KEY_RELEASE, XCB_BUTTON_PRESS, ...
        std::uint8_t detail = 0; // keycode or button
        std::uint16_t state = 0; // modifier and button mask before the event
    };

    // Maps the window, gives it the input focus and puts the pointer inside
    // it; absent when any of that fails within the time-out.
    static std::unique_ptr<TestWindow> createFocused(std::chrono::milliseconds timeout);

    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    xcb_window_t id() const { return m_window; }

    // Takes the keyboard, so that keys the window manager binds for itself
    // (Alt+Tab) reach the window too; true once the server granted it.
    bool grabKeyboard();

    // The next key or button event, waiting at most `timeout`.
    std::optional<InputEvent> nextInput(std::chrono::milliseconds timeout);

    // The first keysym of a keycode in the server's current keymap.
    std::optional<std::uint32_t> keysym(std::uint8_t keycode);

private:
    TestWindow(xcb_connection_t* connection, xcb_window_t window);
    bool waitFor(std::uint8_t responseType, std::chrono::milliseconds timeout);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_NONE;
};

} // namespace korvanta
