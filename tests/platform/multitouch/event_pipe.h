#pragma once

#include "platform/multitouch/input_event_source.h"

#include <linux/input.h>

#include <memory>
#include <span>

namespace korvanta {

// A stand-in for an evdev node: the test writes input_event records into a pipe,
// a reader thread reads them from the source at the other end. Closing the
// writing end is the device disappearing.
class EventPipe {
public:
    explicit EventPipe(const EvdevAxisTable& axes);
    ~EventPipe();
    EventPipe(const EventPipe&) = delete;
    EventPipe& operator=(const EventPipe&) = delete;

    bool isOpen() const { return m_writer >= 0; }

    // The reading end; once only.
    std::unique_ptr<InputEventSource> takeSource();

    bool write(std::span<const input_event> events);
    bool write(const input_event& event) { return write(std::span(&event, 1)); }
    void closeWriter();

private:
    std::unique_ptr<InputEventSource> m_source;
    int m_writer = -1;
};

} // namespace korvanta
