#pragma once

#include "model/physical_click_pressure.h"

#include <optional>

namespace korvanta {

// Physical clicks with the same number of fingers in quick succession.
struct PhysicalClickSequence {
    int fingers = 0; // 2 to 5
    int clicks = 0;  // 1 to 3
    // The stage every click of the sequence shared; absent once soft clicks
    // and Force Clicks were mixed.
    std::optional<PhysicalClickPressure> pressure;

    bool operator==(const PhysicalClickSequence&) const = default;
};

} // namespace korvanta
