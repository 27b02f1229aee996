#include "platform/multitouch/contact_frame_device.h"

#include <ctime>

namespace korvanta {

ContactFrameDevice::~ContactFrameDevice()
{
    stop();
}

bool ContactFrameDevice::start(std::unique_ptr<InputEventSource> source)
{
    if (isStarted() || !source)
        return false;
    m_assembler.emplace(source->axes());
    m_frameNumber = 0;
    return m_reader.start(std::move(source), *this);
}

void ContactFrameDevice::stop()
{
    m_reader.stop();
}

void ContactFrameDevice::handleEvent(const input_event& event)
{
    if (m_assembler->process(event)) {
        const auto touches = m_assembler->touches();
        deliver(touches.data(), touches.size(), m_assembler->timestamp());
    }
}

void ContactFrameDevice::handleDeviceGone()
{
    // Fingers that were down must not stay down for the recognisers; the event
    // clock is the monotonic one, so the frame is stamped with it.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    deliver(nullptr, 0, double(now.tv_sec) + double(now.tv_nsec) / 1e9);
}

void ContactFrameDevice::deliver(const TouchRecord* touches, std::size_t count, double timestamp)
{
    if (const MTContactFrameCallback callback = m_callback.load())
        callback(this, count > 0 ? touches : nullptr, count, timestamp, ++m_frameNumber);
}

} // namespace korvanta
