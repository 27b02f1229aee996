#pragma once

#include "engine/point.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace korvanta {

// One finger on the surface in one frame. The identifier stays the same for
// as long as the finger stays down, which is how the recognisers follow it
// from frame to frame; no two samples of one frame share it.
struct TouchSample {
    std::int32_t id = 0;
    Point position;

    bool operator==(const TouchSample&) const = default;
};

// The finger with that identifier in a frame, if it is down.
inline const TouchSample* sampleWithID(std::span<const TouchSample> samples, std::int32_t id)
{
    const auto found = std::find_if(samples.begin(), samples.end(), [&](const TouchSample& s) { return s.id == id; });
    return found == samples.end() ? nullptr : &*found;
}

// The first finger of a frame that is not the one with that identifier.
inline const TouchSample* firstSampleOtherThan(std::span<const TouchSample> samples, std::int32_t id)
{
    const auto found = std::find_if(samples.begin(), samples.end(), [&](const TouchSample& s) { return s.id != id; });
    return found == samples.end() ? nullptr : &*found;
}

} // namespace korvanta
