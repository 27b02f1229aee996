#pragma once

#include "engine/point.h"

#include <cstdint>

namespace korvanta {

// One finger on the surface in one frame. The identifier stays the same for
// as long as the finger stays down, which is how the recognisers follow it
// from frame to frame; no two samples of one frame share it.
struct TouchSample {
    std::int32_t id = 0;
    Point position;

    bool operator==(const TouchSample&) const = default;
};

} // namespace korvanta
