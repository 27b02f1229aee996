#pragma once

#include "engine/trackpad_contact_frame.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace korvanta {

// Realistic frame streams at a touchpad's 125 Hz, for the benchmark and the
// allocation and concurrency checks. Each stream starts at time 0 and ends
// with every finger lifted.
namespace GestureStream {

inline constexpr double framePeriod = 0.008; // seconds

class Builder {
public:
    void frame(std::initializer_list<TouchSample> samples)
    {
        TrackpadContactFrame next;
        next.timestamp = m_time;
        for (const TouchSample& sample : samples)
            next.samples.push_back(sample);
        m_frames.push_back(next);
        m_time += framePeriod;
    }

    void frame(const TouchSamples& samples)
    {
        m_frames.push_back({samples, m_time});
        m_time += framePeriod;
    }

    void lift(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            frame({});
    }

    std::vector<TrackpadContactFrame> frames() const { return m_frames; }
    double duration() const { return m_time; }

private:
    std::vector<TrackpadContactFrame> m_frames;
    double m_time = 0;
};

// `fingers` fingers resting in a row, the first with identifier `firstID`,
// their centre at (x, y) and shifted by `dx`, `dy`.
inline TouchSamples row(int fingers, std::int32_t firstID, double x, double y, double spacing = 0.05)
{
    TouchSamples samples;
    for (int i = 0; i < fingers; ++i)
        samples.push_back({firstID + i, {x + spacing * (i - (fingers - 1) / 2.0), y}});
    return samples;
}

// Three taps of `fingers` fingers, each touching for 0.1 s with a little jitter.
inline std::vector<TrackpadContactFrame> taps(int fingers)
{
    Builder builder;
    std::int32_t id = 1;
    for (int tap = 0; tap < 3; ++tap) {
        for (int i = 0; i < 12; ++i)
            builder.frame(row(fingers, id, 0.5 + 0.001 * (i % 3), 0.5));
        builder.lift(12);
        id += fingers;
    }
    return builder.frames();
}

// `fingers` fingers along the left edge sliding up 0.4 and back down.
inline std::vector<TrackpadContactFrame> edgeSlide(int fingers)
{
    Builder builder;
    const auto atY = [&](double y) {
        TouchSamples samples;
        for (int i = 0; i < fingers; ++i)
            samples.push_back({1 + i, {0.05 + 0.04 * i, y + 0.03 * (i % 2)}});
        return samples;
    };
    for (int i = 0; i <= 60; ++i)
        builder.frame(atY(0.3 + 0.4 * i / 60.0));
    for (int i = 60; i >= 0; --i)
        builder.frame(atY(0.3 + 0.4 * i / 60.0));
    builder.lift(4);
    return builder.frames();
}

// A finger resting top left while a second draws a clockwise circle, then a line.
inline std::vector<TrackpadContactFrame> cornerDrawing()
{
    Builder builder;
    const TouchSample anchor{1, {0.1, 0.9}};
    for (int i = 0; i < 30; ++i)
        builder.frame({anchor});
    for (int i = 0; i <= 90; ++i) {
        const double angle = -2 * std::numbers::pi * i / 90.0;
        builder.frame({anchor, {2, {0.5 + 0.1 * std::cos(angle), 0.5 + 0.1 * std::sin(angle)}}});
    }
    for (int i = 0; i < 10; ++i)
        builder.frame({anchor});
    for (int i = 0; i <= 40; ++i)
        builder.frame({anchor, {3, {0.5, 0.4 + 0.4 * i / 40.0}}});
    builder.frame({anchor});
    builder.lift(4);
    return builder.frames();
}

} // namespace GestureStream

} // namespace korvanta
