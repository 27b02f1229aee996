#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace korvanta {

enum class XConnectionError {
    connectionLost, // the server closed the connection or it broke
    timeout,        // no answer before the deadline
    requestFailed,  // the server answered with an error
};

struct XFree {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using XReply = std::unique_ptr<T, XFree>;

// One connection to the X server of DISPLAY. Every wait on it has a deadline:
// replies and events are polled on the connection's descriptor, so neither a
// stuck server nor a peer client that never answers blocks the caller longer
// than the deadline. Used on one thread at a time.
class XConnection {
public:
    using Clock = std::chrono::steady_clock;
    using Deadline = Clock::time_point;

    // Connects to DISPLAY; absent when there is no display to reach.
    static std::unique_ptr<XConnection> open();

    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    const xcb_screen_t& screen() const { return *m_screen; }
    xcb_window_t root() const { return m_screen->root; }
    bool isBroken() const;

    static Deadline deadlineAfter(std::chrono::milliseconds timeout) { return Clock::now() + timeout; }

    // The reply to the request of that sequence number. On failure the reply
    // is absent and `error` says why; a reply that comes after the deadline
    // is discarded.
    template <typename Reply, typename Cookie>
    XReply<Reply> reply(Cookie cookie, Deadline deadline, XConnectionError* error = nullptr)
    {
        return XReply<Reply>(static_cast<Reply*>(waitForReply(cookie.sequence, deadline, error)));
    }

    // Waits until the server has handled every request sent so far.
    std::optional<XConnectionError> roundTrip(Deadline deadline);

    // Hands every queued and arriving event to `accept` until it returns true
    // or the deadline passes; false on time-out or a broken connection.
    bool waitForEvent(Deadline deadline, const std::function<bool(const xcb_generic_event_t&)>& accept);

    // Hands the events already received, without waiting, to `accept`.
    void drainEvents(const std::function<void(const xcb_generic_event_t&)>& accept);

    // Interned atoms are cached for the life of the connection.
    std::optional<xcb_atom_t> atom(std::string_view name, Deadline deadline);

private:
    XConnection(xcb_connection_t* connection, const xcb_screen_t* screen);
    void* waitForReply(unsigned int sequence, Deadline deadline, XConnectionError* error);
    // Waits until the descriptor is readable or the deadline passes.
    bool waitReadable(Deadline deadline);

    xcb_connection_t* m_connection = nullptr;
    const xcb_screen_t* m_screen = nullptr;
    struct AtomCache;
    std::unique_ptr<AtomCache> m_atoms;
};

} // namespace korvanta
