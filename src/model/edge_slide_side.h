#pragma once

#include "model/enum_table.h"

namespace korvanta {

// The edge of a vertical edge slide. A recognised slide is always left or
// right; `both` exists for rules.
enum class EdgeSlideSide { left, right, both };

inline constexpr std::array<EnumEntry<EdgeSlideSide>, 3> edgeSlideSideTable{{
    {EdgeSlideSide::left, "left", "Left"},
    {EdgeSlideSide::right, "right", "Right"},
    {EdgeSlideSide::both, "both", "Both"},
}};

inline constexpr auto allEdgeSlideSides = allValues(edgeSlideSideTable);

constexpr std::string_view rawValue(EdgeSlideSide side) { return entryOf(edgeSlideSideTable, side).rawValue; }
constexpr std::string_view title(EdgeSlideSide side) { return entryOf(edgeSlideSideTable, side).title; }

constexpr std::optional<EdgeSlideSide> edgeSlideSideFromRawValue(std::string_view raw)
{
    return valueFromRawValue(edgeSlideSideTable, raw);
}

// A rule's side takes a recognised side when it is `both` or the same side.
constexpr bool matches(EdgeSlideSide rule, EdgeSlideSide detected)
{
    return rule == EdgeSlideSide::both || rule == detected;
}

// Only left and right are disjoint.
constexpr bool overlaps(EdgeSlideSide a, EdgeSlideSide b)
{
    return a == EdgeSlideSide::both || b == EdgeSlideSide::both || a == b;
}

} // namespace korvanta
