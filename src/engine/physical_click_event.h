#pragma once

#include <functional>
#include <memory>

namespace korvanta {

// A button or pressure event of the touchpad, as the click monitor hands it
// to the multitouch service on the main thread. The type numbers are those
// of the platform's mouse events.
struct PhysicalClickEvent {
    enum class Type {
        leftMouseDown = 1,
        leftMouseUp = 2,
        rightMouseDown = 3,
        rightMouseUp = 4,
        pressure = 34,
    };

    Type type = Type::leftMouseDown;
    double timestamp = 0; // seconds, on the clock of the contact frames
    int stage = 0;        // pressure events: 1 at the click, 2 at a Force Click
};

// Watches the touchpad's buttons and pressure while it exists; destroying it
// removes the monitor.
class ClickEventMonitor {
public:
    virtual ~ClickEventMonitor() = default;
};

using ClickEventHandler = std::function<void(const PhysicalClickEvent&)>;
// Starts monitoring, calling the handler on the main thread for each event;
// null when the touchpad's buttons cannot be watched.
using ClickMonitorFactory = std::function<std::unique_ptr<ClickEventMonitor>(ClickEventHandler handler)>;

} // namespace korvanta
