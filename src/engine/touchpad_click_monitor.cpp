#include "engine/touchpad_click_monitor.h"

#include "platform/mouseevents/button_event_monitor.h"

#include <QObject>

namespace korvanta {

namespace {

// Whichever button the pad reports (a clickpad BTN_LEFT, some pads BTN_RIGHT
// under the right part of the surface), the press is a press of the pad: both
// arrive as left-button events.
class TouchpadClickMonitor final : public ClickEventMonitor {
public:
    explicit TouchpadClickMonitor(ClickEventHandler handler)
    {
        using Type = PhysicalClickEvent::Type;
        QObject::connect(&m_monitor, &ButtonEventMonitor::mouseDown, [handler](double timestamp) {
            handler({Type::leftMouseDown, timestamp, 1});
        });
        QObject::connect(&m_monitor, &ButtonEventMonitor::mouseUp, [handler](double timestamp) {
            handler({Type::leftMouseUp, timestamp, 0});
        });
        QObject::connect(&m_monitor, &ButtonEventMonitor::pressureStageChanged,
                         [handler](int stage, double timestamp) { handler({Type::pressure, timestamp, stage}); });
    }

    bool start() { return m_monitor.start(); }

private:
    ButtonEventMonitor m_monitor;
};

} // namespace

std::unique_ptr<ClickEventMonitor> makeTouchpadClickMonitor(ClickEventHandler handler)
{
    auto monitor = std::make_unique<TouchpadClickMonitor>(std::move(handler));
    if (!monitor->start())
        return nullptr;
    return monitor;
}

} // namespace korvanta
