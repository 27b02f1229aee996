#pragma once

#include <linux/input.h>

namespace korvanta {

// What a reader thread hands each event to. Both calls run on the reader thread.
class InputEventSink {
public:
    virtual void handleEvent(const input_event& event) = 0;
    // The device disappeared; no event follows.
    virtual void handleDeviceGone() = 0;

protected:
    ~InputEventSink() = default;
};

} // namespace korvanta
