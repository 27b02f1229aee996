#pragma once

#include "platform/mouseevents/button_event.h"
#include "platform/multitouch/evdev_reader_thread.h"
#include "platform/multitouch/input_event_source.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvanta {

// Watches the built-in touchpad's button and pressure: the stand-in for the
// platform's mouse-event monitors. It opens the same evdev node as the
// multitouch library, reads it on a reader thread of its own and delivers each
// event on the main thread, stamped with the frame clock's time of the event.
//
// Threads: construct, start(), stop() and destroy on the main thread; the
// signals are emitted there too. Only the reading and assembling happens on the
// reader thread.
class ButtonEventMonitor : public QObject {
    Q_OBJECT

public:
    using SourceOpener = std::function<std::unique_ptr<InputEventSource>()>;

    // Watches the built-in touchpad.
    explicit ButtonEventMonitor(QObject* parent = nullptr);
    // Watches whatever `openSource` opens at each start() (tests hand in a pipe).
    explicit ButtonEventMonitor(SourceOpener openSource, QObject* parent = nullptr);
    ~ButtonEventMonitor() override;

    // Opens the device and starts reading; false when it cannot be opened.
    // Starting a running monitor changes nothing and returns true.
    bool start();
    // Joins the reader thread. Events read before it but not yet delivered are
    // dropped, so none arrives after it.
    void stop();
    bool isRunning() const { return m_reader.isStarted(); }

signals:
    void mouseDown(double timestamp);
    void mouseUp(double timestamp);
    void pressureStageChanged(int stage, double timestamp);

private:
    class Session;

    void deliver(const ButtonEvent& event, std::uint64_t generation);

    SourceOpener m_openSource;
    std::unique_ptr<Session> m_session;
    EvdevReaderThread m_reader;
    std::uint64_t m_generation = 0;
};

} // namespace korvanta
