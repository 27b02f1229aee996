#pragma once

#include "platform/multitouch/evdev_reader_thread.h"
#include "platform/multitouch/input_event_sink.h"
#include "platform/multitouch/multitouch_support.h"
#include "platform/multitouch/touch_frame_assembler.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

namespace korvanta {

// A device of the multitouch library: reads its touchpad on a reader thread and
// calls the registered callback there with every frame, empty ones included.
// When the touchpad disappears, an empty frame ends the stream.
//
// start() and stop() belong to one controlling thread; the callback may be
// replaced from any thread.
class ContactFrameDevice final : private InputEventSink {
public:
    ContactFrameDevice() = default;
    ~ContactFrameDevice();
    ContactFrameDevice(const ContactFrameDevice&) = delete;
    ContactFrameDevice& operator=(const ContactFrameDevice&) = delete;

    void setCallback(MTContactFrameCallback callback) { m_callback.store(callback); }

    // Starts reading `source`; false when already started or `source` is null.
    bool start(std::unique_ptr<InputEventSource> source);
    // Joins the reader thread; no callback runs after it returns.
    void stop();
    bool isStarted() const { return m_reader.isStarted(); }

private:
    void handleEvent(const input_event& event) override;
    void handleDeviceGone() override;
    void deliver(const TouchRecord* touches, std::size_t count, double timestamp);

    std::atomic<MTContactFrameCallback> m_callback{nullptr};
    // Owned by the reader thread between start() and stop().
    std::optional<TouchFrameAssembler> m_assembler;
    std::size_t m_frameNumber = 0;
    EvdevReaderThread m_reader;
};

} // namespace korvanta
