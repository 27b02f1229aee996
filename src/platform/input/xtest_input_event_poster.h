#pragma once

#include "platform/input/input_event_poster.h"
#include "platform/input/virtual_key_codes.h"

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <memory>
#include <span>

namespace korvanta {

class XConnection;

// Posts through the XTEST extension of the X server named by DISPLAY. The
// connection opens on first use and again after it was lost.
class XTestInputEventPoster final : public InputEventPoster {
public:
    XTestInputEventPoster();
    ~XTestInputEventPoster() override;

    InputPostResult postFunctionKey(KeyTransition transition) override;
    InputPostResult postKey(std::uint16_t virtualKeyCode, KeyTransition transition,
                            std::uint64_t flags) override;
    InputPostResult postMiddleButton(KeyTransition transition) override;
    InputPostResult postVolumeKey(VolumeKey key, KeyTransition transition) override;

    // How long the X server may take to confirm a call's events.
    static constexpr std::chrono::milliseconds confirmationTimeout{1000};

private:
    struct FakeEvent {
        std::uint8_t type; // XCB_KEY_PRESS ... XCB_BUTTON_RELEASE
        std::uint8_t detail; // keycode or button
    };

    std::optional<InputPostError> connect();
    InputPostResult send(std::span<const FakeEvent> events);

    std::unique_ptr<XConnection> m_connection;
    bool m_functionDown = false;
    // The keycode each virtual key's last down pressed, so that its up
    // releases that key even when fn changed in between.
    std::array<std::uint8_t, VirtualKeyCode::count> m_pressedKeycode{};
};

} // namespace korvanta
