#pragma once

#include "engine/point.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace korvanta {

// Synthetic strokes: straight legs between waypoints, each sampled evenly
// with `pointsPerLeg` steps, the waypoints included once.
inline std::vector<Point> polyline(std::initializer_list<Point> waypoints, int pointsPerLeg = 10)
{
    std::vector<Point> path;
    const std::vector<Point> corners(waypoints);
    path.push_back(corners.front());
    for (std::size_t leg = 1; leg < corners.size(); ++leg) {
        const Point from = corners[leg - 1];
        const Point to = corners[leg];
        for (int step = 1; step <= pointsPerLeg; ++step) {
            const double f = static_cast<double>(step) / pointsPerLeg;
            path.push_back({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
    }
    return path;
}

// An ellipse drawn from its rightmost point, `count` points evenly spaced and
// closed on the first; clockwise as seen with y upwards.
inline std::vector<Point> ring(Point centre, double radiusX, double radiusY, int count, bool clockwise)
{
    std::vector<Point> path;
    for (int i = 0; i <= count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count * (clockwise ? -1 : 1);
        path.push_back({centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle)});
    }
    return path;
}

} // namespace korvanta
