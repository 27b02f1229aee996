#pragma once

#include "engine/point.h"
#include "model/draw_pattern.h"

#include <optional>
#include <span>
#include <vector>

namespace korvanta {

// Decides which pattern a drawn path shows, in surface coordinates with y
// upwards, so "down" and "clockwise" are as the user sees them.
namespace AnchorDrawPatternClassifier {

inline constexpr double minimumPathLength = 0.16; // surface units

// `thinned` is working storage for the path without its jitter; handing in the
// same vector every time keeps its capacity, so a classification allocates
// nothing once the vector has room for the paths it sees.
std::optional<DrawPattern> classify(std::span<const Point> path, std::vector<Point>& thinned);

} // namespace AnchorDrawPatternClassifier

} // namespace korvanta
