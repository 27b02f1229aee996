#pragma once

#include "platform/input/input_event_poster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korvanta {

// Records every call in order instead of posting it; tests of the callers
// compare the record and can make every call fail.
class FakeInputEventPoster final : public InputEventPoster {
public:
    enum class Kind { functionKey, key, middleButton, volumeKey };

    struct Posted {
        Kind kind = Kind::key;
        KeyTransition transition = KeyTransition::down;
        std::uint16_t virtualKeyCode = 0; // key only
        std::uint64_t flags = 0;          // key only
        VolumeKey volumeKey = VolumeKey::raise; // volume key only

        friend bool operator==(const Posted&, const Posted&) = default;
    };

    static Posted functionKey(KeyTransition transition) { return {Kind::functionKey, transition}; }
    static Posted key(std::uint16_t code, KeyTransition transition, std::uint64_t flags)
    {
        return {Kind::key, transition, code, flags};
    }
    static Posted middleButton(KeyTransition transition) { return {Kind::middleButton, transition}; }
    static Posted volume(VolumeKey key, KeyTransition transition)
    {
        return {Kind::volumeKey, transition, 0, 0, key};
    }

    InputPostResult postFunctionKey(KeyTransition transition) override;
    InputPostResult postKey(std::uint16_t virtualKeyCode, KeyTransition transition,
                            std::uint64_t flags) override;
    InputPostResult postMiddleButton(KeyTransition transition) override;
    InputPostResult postVolumeKey(VolumeKey key, KeyTransition transition) override;

    // Calls are recorded only while no failure is set.
    std::optional<InputPostError> failure;
    std::vector<Posted> posted;

private:
    InputPostResult record(const Posted& event);
};

} // namespace korvanta
