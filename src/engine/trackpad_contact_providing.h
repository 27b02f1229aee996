#pragma once

#include "engine/trackpad_contact_frame.h"
#include "engine/trackpad_contact_provider_status.h"

#include <functional>

namespace korvanta {

// A source of contact frames. The multitouch service keeps the provider it is
// given for its whole life, installs the frame handler once, and then starts
// and stops it as recognition is switched on and off; the handler stays
// installed across stops and starts.
class TrackpadContactProviding {
public:
    using FrameHandler = std::function<void(const TrackpadContactFrame&)>;

    virtual ~TrackpadContactProviding() = default;

    // Called on the provider's delivery thread once per frame, one frame at a
    // time and in frame order, empty frames included, while listening. Any
    // thread may replace or clear it while frames arrive: the provider keeps
    // it under its own lock and calls a copy outside that lock, so a handler
    // may take other locks freely. An empty handler makes the provider drop
    // frames.
    virtual void setFrameHandler(FrameHandler handler) = 0;
    virtual FrameHandler frameHandler() const = 0;

    // Main thread.
    virtual TrackpadContactProviderStatus status() const = 0;

    // Main thread. Afterwards listening, or unavailable with the reason; a
    // call while listening changes nothing, one after unavailable tries again.
    virtual void start() = 0;

    // Main thread, in any state. Ends delivery, releases what start()
    // acquired, and leaves the provider stopped.
    virtual void stop() = 0;
};

} // namespace korvanta
