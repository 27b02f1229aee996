#pragma once

#include "model/tip_tap_direction.h"

#include <cstdint>

namespace korvanta {

// Tip-taps beside the same resting finger on the same side, each ending
// within the waiting interval of the one before.
struct TipTapSequence {
    std::int32_t anchorID = 0;
    TipTapDirection direction = TipTapDirection::left;
    int taps = 0; // 1 to 3

    bool operator==(const TipTapSequence&) const = default;
};

} // namespace korvanta
