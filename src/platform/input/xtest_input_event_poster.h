#pragma once

#include "platform/input/input_event_poster.h"
#include "platform/input/virtual_key_codes.h"

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace korvanta {

class SharedXConnection;

// Posts through the XTEST extension of the X server named by DISPLAY, on the
// program's shared connection.
class XTestInputEventPoster final : public InputEventPoster {
public:
    explicit XTestInputEventPoster(SharedXConnection& connection);
    ~XTestInputEventPoster() override;
    XTestInputEventPoster(const XTestInputEventPoster&) = delete;
    XTestInputEventPoster& operator=(const XTestInputEventPoster&) = delete;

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

    SharedXConnection& m_shared;
    // The connection on which XTEST was last found; 0 for none yet.
    std::uint64_t m_checkedGeneration = 0;
    bool m_functionDown = false;
    // The keycode each virtual key's last down pressed, so that its up
    // releases that key even when fn changed in between.
    std::array<std::uint8_t, VirtualKeyCode::count> m_pressedKeycode{};
};

} // namespace korvanta
