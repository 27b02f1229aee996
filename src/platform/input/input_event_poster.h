#pragma once

#include <cstdint>
#include <optional>

namespace korvanta {

// The Quartz event flag masks that shortcuts stamp on their key events. Each
// of the first four is posted as the modifier key that modifierKeys names;
// the secondary-fn and numeric-pad masks carry no key of their own.
namespace EventFlag {
inline constexpr std::uint64_t command = 0x100000;
inline constexpr std::uint64_t option = 0x80000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t secondaryFunction = 0x800000;
inline constexpr std::uint64_t numericPad = 0x200000;
} // namespace EventFlag

enum class KeyTransition { down, up };

enum class VolumeKey { raise, lower };

enum class InputPostError {
    noDisplay,      // no X display to post to
    noXTest,        // the X server lacks the XTEST extension
    connectionLost, // the X server went away
    timeout,        // the X server did not confirm the events in time
    rejected,       // the X server refused an event
    unknownKey,     // the virtual key code has no key on this keyboard
};

// The outcome of one posting call: true when every event was delivered.
struct InputPostResult {
    std::optional<InputPostError> error;

    static InputPostResult success() { return {}; }
    static InputPostResult failure(InputPostError why) { return {why}; }
    explicit operator bool() const { return !error.has_value(); }
};

// Synthetic keyboard and mouse input as if from the user's own devices. Each
// call returns only once the display has handled its events, so the target
// has them before the caller goes on. Main thread.
class InputEventPoster {
public:
    virtual ~InputEventPoster() = default;

    // The fn key changes what the arrows mean while it is down: Left, Right,
    // Up and Down post Home, End, Page Up and Page Down. The key itself
    // reaches no application.
    virtual InputPostResult postFunctionKey(KeyTransition transition) = 0;

    // One transition of the key at a macOS virtual key code. The modifier
    // flags are pressed as keys before a down and released after an up, so
    // the target sees the combination; an up releases the key its down pressed.
    virtual InputPostResult postKey(std::uint16_t virtualKeyCode, KeyTransition transition,
                                    std::uint64_t flags) = 0;

    // The middle button, wherever the pointer is.
    virtual InputPostResult postMiddleButton(KeyTransition transition) = 0;

    // The media keys XF86AudioRaiseVolume and XF86AudioLowerVolume.
    virtual InputPostResult postVolumeKey(VolumeKey key, KeyTransition transition) = 0;
};

} // namespace korvanta
