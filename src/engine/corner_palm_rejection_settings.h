#pragma once

#include "engine/point.h"

#include <string_view>

namespace korvanta {

// Whether contacts that land in a corner of the trackpad are ignored, and how
// large the corner squares are.
struct CornerPalmRejectionSettings {
    static constexpr std::string_view enabledStorageKey = "cornerPalmRejectionEnabled.v1";
    static constexpr std::string_view sensitivityStorageKey = "cornerPalmRejectionSensitivity.v1";
    static constexpr double defaultSensitivity = 0.5;

    bool isEnabled = false;
    double sensitivity = defaultSensitivity; // 0 to 1

    // 0.5 for a value that is not a number, else the value limited to 0...1.
    static double clampedSensitivity(double value);

    // The side of each corner square in surface units: from 0.03 at
    // sensitivity 0 to 0.18 at 1; that of the default sensitivity when the
    // sensitivity is not a finite number.
    double cornerInset() const;

    // Bounds inclusive.
    bool contains(Point point) const;

    bool operator==(const CornerPalmRejectionSettings&) const = default;
};

} // namespace korvanta
