#pragma once

#include "model/edge_slide_side.h"

namespace korvanta {

// Whole steps of vertical movement along one edge since the last report.
struct EdgeSlideEvent {
    int fingers = 0;                          // 2 to 5
    EdgeSlideSide side = EdgeSlideSide::left; // left or right, never both
    int steps = 0;                            // never 0; positive upwards

    bool operator==(const EdgeSlideEvent&) const = default;
};

} // namespace korvanta
