#pragma once

#include "platform/mouseevents/button_event.h"
#include "platform/multitouch/evdev_axis_table.h"

#include <linux/input.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace korvanta {

// Turns a touchpad's evdev event stream into mouse down, mouse up and pressure
// stage events, one batch per frame (SYN_REPORT). A pressed button (BTN_LEFT or
// BTN_RIGHT) gives a mouse down and stage 1; on pads that measure pressure
// (ABS_PRESSURE, else the strongest finger's ABS_MT_PRESSURE) stage 2 while the
// button is held and the pressure reaches the force level, back to 1 when it
// falls below. A release the stream never saw pressed is ignored.
//
// Buffers are sized at construction; processing allocates nothing.
class ButtonEventAssembler {
public:
    static constexpr double forceLevel = 0.8; // of the pressure axis's range

    explicit ButtonEventAssembler(const EvdevAxisTable& axes);

    bool measuresPressure() const { return m_pressureCode != 0; }

    // Takes the next event of the stream; at the end of a frame returns the
    // frame's button events in order, valid until the next call.
    std::span<const ButtonEvent> process(const input_event& event);

private:
    struct ButtonChange {
        unsigned int button = 0; // bit of m_pressedButtons
        bool pressed = false;
    };

    void processAbsolute(const input_event& event);
    void assembleFrame(double timestamp);
    int currentPressure() const;

    unsigned int m_pressureCode = 0; // ABS_PRESSURE, ABS_MT_PRESSURE or 0 for none
    double m_forceThreshold = 0.0;
    int m_pressure = 0;
    std::vector<int> m_slotPressures;
    int m_currentSlot = 0;

    std::array<ButtonChange, 4> m_changes{};
    std::size_t m_changeCount = 0;
    unsigned int m_pressedButtons = 0;
    int m_stage = 0;

    std::array<ButtonEvent, 8> m_events{};
    std::size_t m_eventCount = 0;
};

} // namespace korvanta
