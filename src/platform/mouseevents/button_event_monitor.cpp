#include "platform/mouseevents/button_event_monitor.h"

#include "platform/mouseevents/button_event_assembler.h"
#include "platform/multitouch/input_event_sink.h"
#include "platform/multitouch/libevdev_event_source.h"
#include "platform/multitouch/touchpad_probe.h"

#include <QMetaObject>

namespace korvanta {

// One start-to-stop reading of the device, on the reader thread.
class ButtonEventMonitor::Session final : public InputEventSink {
public:
    Session(ButtonEventMonitor& monitor, const EvdevAxisTable& axes, std::uint64_t generation)
        : m_monitor(monitor)
        , m_assembler(axes)
        , m_generation(generation)
    {
    }

    void handleEvent(const input_event& event) override
    {
        for (const ButtonEvent& buttonEvent : m_assembler.process(event)) {
            ButtonEventMonitor* monitor = &m_monitor;
            const std::uint64_t generation = m_generation;
            QMetaObject::invokeMethod(
                monitor, [monitor, buttonEvent, generation] { monitor->deliver(buttonEvent, generation); },
                Qt::QueuedConnection);
        }
    }

    // A button held while the pad vanished is never released: reporting a
    // release that did not happen would complete a click that did not either.
    void handleDeviceGone() override {}

private:
    ButtonEventMonitor& m_monitor;
    ButtonEventAssembler m_assembler;
    const std::uint64_t m_generation;
};

namespace {

std::unique_ptr<InputEventSource> openBuiltInTouchpad()
{
    const TouchpadProbe probe = probeBuiltInTouchpad();
    if (probe.access != TouchpadAccess::available)
        return nullptr;
    return LibevdevEventSource::open(probe.devicePath);
}

} // namespace

ButtonEventMonitor::ButtonEventMonitor(QObject* parent)
    : ButtonEventMonitor(&openBuiltInTouchpad, parent)
{
}

ButtonEventMonitor::ButtonEventMonitor(SourceOpener openSource, QObject* parent)
    : QObject(parent)
    , m_openSource(std::move(openSource))
{
}

ButtonEventMonitor::~ButtonEventMonitor()
{
    stop();
}

bool ButtonEventMonitor::start()
{
    if (isRunning())
        return true;
    std::unique_ptr<InputEventSource> source = m_openSource();
    if (!source)
        return false;
    m_session = std::make_unique<Session>(*this, source->axes(), m_generation);
    if (m_reader.start(std::move(source), *m_session))
        return true;
    m_session.reset();
    return false;
}

void ButtonEventMonitor::stop()
{
    m_reader.stop();
    m_session.reset();
    ++m_generation;
}

void ButtonEventMonitor::deliver(const ButtonEvent& event, std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    switch (event.kind) {
    case ButtonEvent::Kind::mouseDown:
        emit mouseDown(event.timestamp);
        return;
    case ButtonEvent::Kind::mouseUp:
        emit mouseUp(event.timestamp);
        return;
    case ButtonEvent::Kind::pressureStage:
        emit pressureStageChanged(event.stage, event.timestamp);
        return;
    }
}

} // namespace korvanta
