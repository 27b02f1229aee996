#pragma once

#include "engine/fixed_vector.h"
#include "engine/touch_sample.h"

#include <cstddef>

namespace korvanta {

// As many contacts as our multitouch library hands over for one frame, one for
// each slot it reads (common pads track five to ten), so that no contact a pad
// reports is lost and a frame still never allocates. A provider that meets more
// keeps the first ones in the order it read them.
inline constexpr std::size_t maximumTouchSamples = 64;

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
