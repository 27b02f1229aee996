#pragma once

#include "platform/multitouch/evdev_axis_table.h"

#include <linux/input.h>

namespace korvanta {

// Where a reader thread takes a device's events from: the touchpad through
// libevdev, or in tests a pipe fed by the test. The descriptor is polled; reads
// never block.
class InputEventSource {
public:
    enum class Read {
        event,   // `event` holds the next event
        drained, // nothing more until the descriptor becomes readable again
        gone,    // the device has disappeared or can no longer be read
    };

    virtual ~InputEventSource() = default;

    virtual int descriptor() const = 0;
    virtual Read read(input_event& event) = 0;
    virtual const EvdevAxisTable& axes() const = 0;
};

} // namespace korvanta
