#pragma once

#include "platform/multitouch/input_event_sink.h"
#include "platform/multitouch/input_event_source.h"

#include <memory>
#include <thread>

namespace korvanta {

// Reads one event source on a thread of its own. The thread sleeps in poll()
// without a time-out until the device has events or stop() wakes it, so an idle
// pad costs no CPU time. start() and stop() belong to one controlling thread.
class EvdevReaderThread {
public:
    EvdevReaderThread() = default;
    ~EvdevReaderThread();
    EvdevReaderThread(const EvdevReaderThread&) = delete;
    EvdevReaderThread& operator=(const EvdevReaderThread&) = delete;

    // Hands every event of `source` to `sink` on the new thread until stop() or
    // until the device disappears (then handleDeviceGone() is the sink's last
    // call). Returns false, and starts nothing, when already started or when no
    // wake-up descriptor can be made.
    bool start(std::unique_ptr<InputEventSource> source, InputEventSink& sink);

    // Wakes and joins the thread and closes the source. After it returns the sink
    // is not called again. Does nothing when not started.
    void stop();

    // Started and not stopped, even if the device has disappeared since.
    bool isStarted() const { return m_thread.joinable(); }

private:
    static void run(InputEventSource& source, InputEventSink& sink, int wakeDescriptor);

    std::unique_ptr<InputEventSource> m_source;
    int m_wakeDescriptor = -1;
    std::thread m_thread;
};

} // namespace korvanta
