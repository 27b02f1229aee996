#pragma once

#include "model/enum_table.h"

namespace korvanta {

// The trackpad corner in which the anchoring finger of a corner draw rests.
enum class AnchorCorner { topLeft, topRight, bottomLeft, bottomRight };

inline constexpr std::array<EnumEntry<AnchorCorner>, 4> anchorCornerTable{{
    {AnchorCorner::topLeft, "topLeft", "Top left"},
    {AnchorCorner::topRight, "topRight", "Top right"},
    {AnchorCorner::bottomLeft, "bottomLeft", "Bottom left"},
    {AnchorCorner::bottomRight, "bottomRight", "Bottom right"},
}};

inline constexpr auto allAnchorCorners = allValues(anchorCornerTable);

constexpr std::string_view rawValue(AnchorCorner corner) { return entryOf(anchorCornerTable, corner).rawValue; }
constexpr std::string_view title(AnchorCorner corner) { return entryOf(anchorCornerTable, corner).title; }

constexpr std::optional<AnchorCorner> anchorCornerFromRawValue(std::string_view raw)
{
    return valueFromRawValue(anchorCornerTable, raw);
}

} // namespace korvanta
