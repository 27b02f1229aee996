#include "platform/x11/x_connection.h"

#include <xcb/xcbext.h>

#include <poll.h>

#include <cerrno>
#include <map>
#include <string>

namespace korvanta {

struct XConnection::AtomCache {
    std::map<std::string, xcb_atom_t, std::less<>> atoms;
};

std::unique_ptr<XConnection> XConnection::open()
{
    if (std::getenv("DISPLAY") == nullptr)
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0 && i < screenNumber; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(connection, it.data));
}

XConnection::XConnection(xcb_connection_t* connection, const xcb_screen_t* screen)
    : m_connection(connection)
    , m_screen(screen)
    , m_atoms(std::make_unique<AtomCache>())
{
}

XConnection::~XConnection()
{
    xcb_disconnect(m_connection);
}

bool XConnection::isBroken() const
{
    return xcb_connection_has_error(m_connection) != 0;
}

bool XConnection::waitReadable(Deadline deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

void* XConnection::waitForReply(unsigned int sequence, Deadline deadline, XConnectionError* error)
{
    auto fail = [&](XConnectionError why) -> void* {
        if (error)
            *error = why;
        return nullptr;
    };
    if (isBroken() || xcb_flush(m_connection) <= 0)
        return fail(XConnectionError::connectionLost);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* xError = nullptr;
        // Reads whatever the socket holds without blocking.
        if (xcb_poll_for_reply(m_connection, sequence, &reply, &xError)) {
            if (xError) {
                std::free(xError);
                std::free(reply);
                return fail(XConnectionError::requestFailed);
            }
            if (!reply)
                return fail(XConnectionError::requestFailed);
            return reply;
        }
        if (isBroken())
            return fail(XConnectionError::connectionLost);
        if (!waitReadable(deadline)) {
            xcb_discard_reply(m_connection, sequence);
            return fail(isBroken() ? XConnectionError::connectionLost : XConnectionError::timeout);
        }
    }
}

std::optional<XConnectionError> XConnection::roundTrip(Deadline deadline)
{
    XConnectionError error{};
    if (reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus(m_connection), deadline, &error))
        return std::nullopt;
    return error;
}

bool XConnection::waitForEvent(Deadline deadline, const std::function<bool(const xcb_generic_event_t&)>& accept)
{
    if (isBroken() || xcb_flush(m_connection) <= 0)
        return false;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const bool accepted = accept(*event);
            std::free(event);
            if (accepted)
                return true;
        }
        if (isBroken() || !waitReadable(deadline))
            return false;
    }
}

void XConnection::drainEvents(const std::function<void(const xcb_generic_event_t&)>& accept)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        accept(*event);
        std::free(event);
    }
}

std::optional<xcb_atom_t> XConnection::atom(std::string_view name, Deadline deadline)
{
    if (auto found = m_atoms->atoms.find(name); found != m_atoms->atoms.end())
        return found->second;
    auto answer = reply<xcb_intern_atom_reply_t>(
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), deadline);
    if (!answer)
        return std::nullopt;
    m_atoms->atoms.emplace(std::string(name), answer->atom);
    return answer->atom;
}

} // namespace korvanta
