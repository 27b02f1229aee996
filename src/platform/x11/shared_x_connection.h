#pragma once

#include "platform/x11/x_connection.h"

#include <cstdint>
#include <memory>

namespace korvanta {

// The one connection to the desktop's X server that every X11 layer of the
// program shares (input, accessibility, keyboard layout, workspace), besides
// Qt's own. It opens on first use and again after the server dropped it, so
// that a restarted X server or a display that appears later is picked up by
// the next request. Main thread.
class SharedXConnection {
public:
    SharedXConnection();
    ~SharedXConnection();
    SharedXConnection(const SharedXConnection&) = delete;
    SharedXConnection& operator=(const SharedXConnection&) = delete;

    // The live connection; null when no display can be reached now.
    XConnection* get();

    // Changes each time get() opened a new connection, so that a layer knows
    // to set up again what it had set up on the old one (extensions, event
    // masks).
    std::uint64_t generation() const { return m_generation; }

private:
    std::unique_ptr<XConnection> m_connection;
    std::uint64_t m_generation = 0;
};

} // namespace korvanta
