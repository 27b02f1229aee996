#pragma once

#include "engine/fixed_vector.h"
#include "engine/touch_sample.h"

#include <cstddef>

namespace korvanta {

// No touchpad reports more simultaneous contacts than this (common pads track
// five to ten). A provider that meets more keeps the first ones in the order
// it read them and drops the rest, so a frame never allocates.
inline constexpr std::size_t maximumTouchSamples = 16;

using TouchSamples = FixedVector<TouchSample, maximumTouchSamples>;

// One hardware frame: the fingers touching the surface, in the order the
// provider read them, and the time on the provider's frame clock (seconds;
// only differences between frames of one provider mean anything). An empty
// frame is a frame in its own right: every finger has lifted.
struct TrackpadContactFrame {
    TouchSamples samples;
    double timestamp = 0;

    bool operator==(const TrackpadContactFrame&) const = default;
};

} // namespace korvanta
