#pragma once

#include "model/tip_tap_direction.h"

#include <cstdint>

namespace korvanta {

// One tip-tap: a finger tapped beside the resting anchor.
struct TipTapEvent {
    std::int32_t anchorID = 0;
    TipTapDirection direction = TipTapDirection::left;

    bool operator==(const TipTapEvent&) const = default;
};

} // namespace korvanta
