#pragma once

#include "platform/multitouch/input_event_source.h"

#include <memory>
#include <string>
#include <vector>

struct libevdev;

namespace korvanta {

// A touchpad's evdev node read through libevdev, with event times on the
// monotonic clock. After SYN_DROPPED it hands over libevdev's resynchronising
// events, so readers always see a stream that matches the device's state.
class LibevdevEventSource final : public InputEventSource {
public:
    // Null when the node cannot be opened or is no evdev device.
    static std::unique_ptr<LibevdevEventSource> open(const std::string& path);

    ~LibevdevEventSource() override;
    LibevdevEventSource(const LibevdevEventSource&) = delete;
    LibevdevEventSource& operator=(const LibevdevEventSource&) = delete;

    int descriptor() const override { return m_fd; }
    Read read(input_event& event) override;
    const EvdevAxisTable& axes() const override { return m_axes; }

private:
    LibevdevEventSource(int fd, libevdev* device);
    void queueCurrentState();

    int m_fd = -1;
    libevdev* m_device = nullptr;
    EvdevAxisTable m_axes;
    bool m_synchronising = false;
    // The device's state when the node was opened, handed over first.
    std::vector<input_event> m_initialEvents;
    std::size_t m_nextInitialEvent = 0;
};

} // namespace korvanta
