#pragma once

#include "model/anchor_corner.h"
#include "model/draw_pattern.h"

namespace korvanta {

// A pattern drawn while a finger rested in a corner.
struct AnchorDrawEvent {
    AnchorCorner corner = AnchorCorner::topLeft;
    DrawPattern pattern = DrawPattern::lineUp;

    bool operator==(const AnchorDrawEvent&) const = default;
};

} // namespace korvanta
