#pragma once

#include "platform/multitouch/evdev_axis_table.h"
#include "platform/multitouch/touch_record.h"

#include <linux/input.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace korvanta {

// Turns a touchpad's evdev event stream (multitouch protocol B, as libevdev
// hands it over, resynchronisation included) into contact frames: one frame at
// every SYN_REPORT, holding the fingers that touch the pad in slot order.
//
// Positions are held to the axis ranges the pad declares and normalised by
// them, so every one lies in 0...1, with y growing upwards; tracking ids become
// finger identifiers, and contacts the pad marks as palms are left out. Pads
// that count more fingers with BTN_TOOL_* than they track in slots get the
// missing fingers synthesised beside the known ones, with identifiers that stay
// fixed while the count lasts, so that a three-finger tap on a two-slot pad has
// three fingers. On semi-multitouch pads, whose slots hold the corners of the
// box around the fingers, the fingers stand across the box at its middle
// height, the outermost at its left and right edges, under identifiers that
// last as long as the number of fingers does. Once no finger touches, the frame
// is empty.
//
// Buffers are sized at construction; processing allocates nothing.
class TouchFrameAssembler {
public:
    // Fingers BTN_TOOL_FINGER ... BTN_TOOL_QUINTTAP can report.
    static constexpr int maximumToolFingers = 5;
    // Slots beyond this are ignored; no touchpad comes close.
    static constexpr int maximumSlots = 64;

    explicit TouchFrameAssembler(const EvdevAxisTable& axes);

    // Takes the next event of the stream; returns true when it completed a frame,
    // which touches() and timestamp() then describe until the next call.
    bool process(const input_event& event);

    std::span<const TouchRecord> touches() const { return m_records; }
    double timestamp() const { return m_timestamp; } // seconds, from the event times

private:
    struct Slot {
        int trackingId = -1;
        int x = 0;
        int y = 0;
        int toolType = MT_TOOL_FINGER;
        bool hasX = false;
        bool hasY = false;
        bool landed = false;
    };

    struct Range {
        double minimum = 0.0;
        double span = 1.0;

        // 0 at the minimum, 1 at the maximum; a value beyond the range is a
        // glitch of the pad and is held to its nearer end.
        double normalised(int value) const
        {
            return (std::clamp(double(value), minimum, minimum + span) - minimum) / span;
        }
    };

    void processAbsolute(const input_event& event);
    void assembleFrame();
    // Fingers the pad counts but does not place, at the centre of the known ones.
    void appendSynthesisedFingers(std::int32_t firstIdentifier, int count);
    void assembleSemiMultitouchFrame(int fingers);
    void dropRepeatedIdentifiers();

    // Blocks of identifiers a semi-multitouch pad's fingers cycle through.
    static constexpr int semiMultitouchBlocks = 1024;

    std::vector<Slot> m_slots;
    int m_currentSlot = 0;
    unsigned int m_toolFingers = 0; // bit n set: the tool for n + 1 fingers is down
    bool m_semiMultitouch = false;
    Range m_x;
    Range m_y;
    std::int32_t m_firstSynthesisedIdentifier = 0;
    int m_previousSynthesisedCount = 0;
    int m_previousSemiMultitouchCount = 0;
    int m_semiMultitouchBlock = 0;
    float m_lastCentreX = 0.5F;
    float m_lastCentreY = 0.5F;
    // The left and right edges of the known positions.
    float m_lastLeftX = 0.5F;
    float m_lastRightX = 0.5F;
    std::vector<TouchRecord> m_records;
    double m_timestamp = 0.0;
};

} // namespace korvanta
