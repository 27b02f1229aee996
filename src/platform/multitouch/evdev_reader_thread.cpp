#include "platform/multitouch/evdev_reader_thread.h"

#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace korvanta {

EvdevReaderThread::~EvdevReaderThread()
{
    stop();
}

bool EvdevReaderThread::start(std::unique_ptr<InputEventSource> source, InputEventSink& sink)
{
    if (m_thread.joinable() || !source)
        return false;
    m_wakeDescriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeDescriptor < 0)
        return false;
    m_source = std::move(source);
    m_thread = std::thread(&EvdevReaderThread::run, std::ref(*m_source), std::ref(sink), m_wakeDescriptor);
    return true;
}

void EvdevReaderThread::stop()
{
    if (!m_thread.joinable())
        return;
    const std::uint64_t one = 1;
    while (::write(m_wakeDescriptor, &one, sizeof one) < 0 && errno == EINTR) {
    }
    m_thread.join();
    ::close(m_wakeDescriptor);
    m_wakeDescriptor = -1;
    m_source.reset();
}

void EvdevReaderThread::run(InputEventSource& source, InputEventSink& sink, int wakeDescriptor)
{
    pollfd descriptors[2] = {{source.descriptor(), POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
    for (;;) {
        if (::poll(descriptors, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            sink.handleDeviceGone();
            return;
        }
        if (descriptors[1].revents != 0)
            return;
        const short deviceEvents = descriptors[0].revents;
        if (deviceEvents == 0)
            continue;
        input_event event{};
        for (;;) {
            const InputEventSource::Read read = source.read(event);
            if (read == InputEventSource::Read::event) {
                sink.handleEvent(event);
                continue;
            }
            // A hung-up or invalid descriptor with nothing left to read would wake
            // poll() at once forever: the device is as good as gone.
            if (read == InputEventSource::Read::gone || (deviceEvents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                sink.handleDeviceGone();
                return;
            }
            break;
        }
    }
}

} // namespace korvanta
