#pragma once

#include "engine/distinct_touch_samples.h"

#include <cstdint>
#include <vector>

namespace korvanta::testing {

// The identifiers of a frame's fingers in their order, to compare a frame
// with the fingers it should hold.
using Ids = std::vector<std::int32_t>;

inline Ids idsOf(const DistinctTouchSamples& samples)
{
    Ids ids;
    for (const TouchSample& sample : samples)
        ids.push_back(sample.id);
    return ids;
}

} // namespace korvanta::testing
