#pragma once

namespace korvanta {

// Qt holds its own requests to the X server, a window's opacity among them,
// in its connection's buffer until it next handles an event from the server:
// a change made from a timer while the pointer rests would wait there
// unseen. This hands them to the server now. Does nothing off X11. Main
// thread.
void flushWindowRequests();

} // namespace korvanta
