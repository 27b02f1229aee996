#pragma once

#include "engine/trackpad_contact_providing.h"

#include <initializer_list>

namespace korvanta {

// A contact provider whose frames the test delivers and whose start the test
// decides, for everything built over the multitouch service.
class FakeContactProvider final : public TrackpadContactProviding {
public:
    void setFrameHandler(FrameHandler handler) override { m_handler = std::move(handler); }
    FrameHandler frameHandler() const override { return m_handler; }
    TrackpadContactProviderStatus status() const override { return m_status; }
    void start() override
    {
        ++starts;
        m_status = startsAs;
    }
    void stop() override
    {
        ++stops;
        m_status = TrackpadContactProviderStatus::stopped();
    }

    void deliver(std::initializer_list<TouchSample> samples, double timestamp)
    {
        deliver(TrackpadContactFrame{samples, timestamp});
    }

    void deliver(const TrackpadContactFrame& frame)
    {
        if (m_handler)
            m_handler(frame);
    }

    TrackpadContactProviderStatus startsAs = TrackpadContactProviderStatus::listening();
    int starts = 0;
    int stops = 0;

private:
    FrameHandler m_handler;
    TrackpadContactProviderStatus m_status;
};

} // namespace korvanta
