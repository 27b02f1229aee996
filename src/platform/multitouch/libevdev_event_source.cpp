#include "platform/multitouch/libevdev_event_source.h"

#include <libevdev/libevdev.h>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace korvanta {

std::unique_ptr<LibevdevEventSource> LibevdevEventSource::open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    libevdev* device = nullptr;
    if (libevdev_new_from_fd(fd, &device) != 0) {
        ::close(fd);
        return nullptr;
    }
    // Frames and button events share this clock, and neither jumps with the wall
    // clock. A kernel that refuses keeps the real-time clock for both.
    libevdev_set_clock_id(device, CLOCK_MONOTONIC);
    return std::unique_ptr<LibevdevEventSource>(new LibevdevEventSource(fd, device));
}

LibevdevEventSource::LibevdevEventSource(int fd, libevdev* device)
    : m_fd(fd)
    , m_device(device)
{
    for (unsigned int code = 0; code < ABS_CNT; ++code) {
        if (libevdev_has_event_code(device, EV_ABS, code))
            m_axes.set(code, *libevdev_get_abs_info(device, code));
    }
    m_axes.setSemiMultitouch(libevdev_has_property(device, INPUT_PROP_SEMI_MT) == 1);
    queueCurrentState();
}

LibevdevEventSource::~LibevdevEventSource()
{
    libevdev_free(m_device);
    ::close(m_fd);
}

void LibevdevEventSource::queueCurrentState()
{
    const auto queue = [this](unsigned int type, unsigned int code, int value) {
        input_event event{};
        event.type = static_cast<decltype(event.type)>(type);
        event.code = static_cast<decltype(event.code)>(code);
        event.value = value;
        m_initialEvents.push_back(event);
    };
    // Every slot's values, not only those of the fingers down: the kernel sends
    // a value only when it changes, so a finger that lands where the slot's
    // last one was sends no position of its own.
    const int slots = libevdev_get_num_slots(m_device);
    for (int slot = 0; slot < slots; ++slot) {
        queue(EV_ABS, ABS_MT_SLOT, slot);
        for (unsigned int code : {ABS_MT_POSITION_X, ABS_MT_POSITION_Y, ABS_MT_TOOL_TYPE, ABS_MT_PRESSURE}) {
            if (libevdev_has_event_code(m_device, EV_ABS, code))
                queue(EV_ABS, code, libevdev_get_slot_value(m_device, unsigned(slot), code));
        }
        const int trackingId = libevdev_get_slot_value(m_device, unsigned(slot), ABS_MT_TRACKING_ID);
        if (trackingId >= 0)
            queue(EV_ABS, ABS_MT_TRACKING_ID, trackingId);
    }
    if (slots > 0)
        queue(EV_ABS, ABS_MT_SLOT, libevdev_get_current_slot(m_device));
    for (unsigned int code :
         {BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP, BTN_TOOL_TRIPLETAP, BTN_TOOL_QUADTAP, BTN_TOOL_QUINTTAP}) {
        if (libevdev_get_event_value(m_device, EV_KEY, code) != 0)
            queue(EV_KEY, code, 1);
    }
}

InputEventSource::Read LibevdevEventSource::read(input_event& event)
{
    if (m_nextInitialEvent < m_initialEvents.size()) {
        event = m_initialEvents[m_nextInitialEvent++];
        return Read::event;
    }
    for (;;) {
        const unsigned int flags = m_synchronising ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL;
        const int result = libevdev_next_event(m_device, flags, &event);
        if (result == LIBEVDEV_READ_STATUS_SUCCESS)
            return Read::event;
        if (result == LIBEVDEV_READ_STATUS_SYNC) {
            // First SYN_DROPPED itself, then each event of the resynchronisation.
            m_synchronising = true;
            return Read::event;
        }
        if (result == -EAGAIN) {
            if (!m_synchronising)
                return Read::drained;
            m_synchronising = false;
            continue;
        }
        if (result == -EINTR)
            continue;
        // ENODEV when the pad is unplugged or its driver unbound; any other read
        // failure leaves the node as unusable.
        return Read::gone;
    }
}

} // namespace korvanta
