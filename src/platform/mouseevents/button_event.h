#pragma once

namespace korvanta {

// A touchpad button or pressure event, with the time of the frame that carried
// it (seconds, the clock of the contact frames).
struct ButtonEvent {
    enum class Kind {
        mouseDown,
        mouseUp,
        pressureStage,
    };

    Kind kind = Kind::mouseDown;
    int stage = 0; // pressureStage: 1 pressed, 2 pressed through to the force level
    double timestamp = 0.0;

    friend bool operator==(const ButtonEvent&, const ButtonEvent&) = default;
};

} // namespace korvanta
