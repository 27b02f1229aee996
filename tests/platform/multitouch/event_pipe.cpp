#include "event_pipe.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace korvanta {

namespace {

class PipeEventSource final : public InputEventSource {
public:
    PipeEventSource(int reader, const EvdevAxisTable& axes)
        : m_reader(reader)
        , m_axes(axes)
    {
    }
    ~PipeEventSource() override { ::close(m_reader); }

    int descriptor() const override { return m_reader; }
    const EvdevAxisTable& axes() const override { return m_axes; }

    Read read(input_event& event) override
    {
        for (;;) {
            const ssize_t count = ::read(m_reader, &event, sizeof event);
            if (count == ssize_t(sizeof event))
                return Read::event;
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && errno == EAGAIN)
                return Read::drained;
            // End of file: the writer is gone, as an unplugged pad's ENODEV.
            return Read::gone;
        }
    }

private:
    int m_reader;
    EvdevAxisTable m_axes;
};

} // namespace

EventPipe::EventPipe(const EvdevAxisTable& axes)
{
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    m_source = std::make_unique<PipeEventSource>(ends[0], axes);
    m_writer = ends[1];
}

EventPipe::~EventPipe()
{
    closeWriter();
}

std::unique_ptr<InputEventSource> EventPipe::takeSource()
{
    return std::move(m_source);
}

bool EventPipe::write(std::span<const input_event> events)
{
    // Whole records only, as evdev hands them over: a pipe write of at most
    // PIPE_BUF bytes is atomic, so write one record at a time.
    for (const input_event& event : events) {
        if (::write(m_writer, &event, sizeof event) != ssize_t(sizeof event))
            return false;
    }
    return true;
}

void EventPipe::closeWriter()
{
    if (m_writer >= 0)
        ::close(m_writer);
    m_writer = -1;
}

} // namespace korvanta
