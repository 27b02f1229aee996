#include "engine/corner_palm_rejection_settings.h"

#include <algorithm>
#include <cmath>

namespace korvanta {

namespace {

double insetFor(double sensitivity) { return 0.03 + 0.15 * std::min(sensitivity, 1.0); }

} // namespace

double CornerPalmRejectionSettings::clampedSensitivity(double value)
{
    if (!std::isfinite(value))
        return defaultSensitivity;
    return std::clamp(value, 0.0, 1.0);
}

double CornerPalmRejectionSettings::cornerInset() const
{
    if (!std::isfinite(sensitivity))
        return insetFor(defaultSensitivity);
    if (sensitivity <= 0)
        return 0.03;
    return insetFor(sensitivity);
}

bool CornerPalmRejectionSettings::contains(Point point) const
{
    const double inset = cornerInset();
    return (point.x <= inset || point.x >= 1 - inset) && (point.y <= inset || point.y >= 1 - inset);
}

} // namespace korvanta
