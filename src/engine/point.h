#pragma once

#include <cmath>

namespace korvanta {

// A position on the trackpad surface, normalised to 0...1 on both axes with x
// growing to the right and y growing upwards. Positions are used as the
// device delivers them: neither clamped nor flipped.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

// Euclidean distance in surface units; every distance limit of the engine is
// measured with it.
inline double distance(Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace korvanta
