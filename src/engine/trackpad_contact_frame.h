#pragma once

#include "engine/fixed_vector.h"
#include "engine/touch_sample.h"

#include <cstddef>
#include <span>

namespace korvanta {

// As many contacts as our multitouch library hands over for one frame, one for
// each slot it reads (common pads track five to ten), so that no contact a pad
// reports is lost and a frame still never allocates. A provider that meets more
// keeps the first ones in the order it read them.
inline constexpr std::size_t maximumTouchSamples = 64;

using TouchSamples = FixedVector<TouchSample, maximumTouchSamples>;

// The frame's fingers, each once, in their order. Providers promise unique
// identifiers; one that repeats an identifier must not invent a finger, so the
// repeat gives way to the identifier's first sample.
inline TouchSamples distinctSamples(std::span<const TouchSample> samples)
{
    TouchSamples distinct;
    for (const TouchSample& sample : samples) {
        if (!sampleWithID(distinct, sample.id))
            distinct.push_back(sample);
    }
    return distinct;
}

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
