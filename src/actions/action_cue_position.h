#pragma once

#include "model/enum_table.h"

#include <array>
#include <optional>
#include <string_view>

namespace korvanta {

// Where on the pointer's screen the action cue appears. Stored as its raw
// value, which must never change.
enum class ActionCuePosition { center, topRight, bottomRight };

inline constexpr std::array<EnumEntry<ActionCuePosition>, 3> actionCuePositionTable{{
    {ActionCuePosition::center, "center", "Center"},
    {ActionCuePosition::topRight, "topRight", "Top right"},
    {ActionCuePosition::bottomRight, "bottomRight", "Bottom right"},
}};

inline constexpr auto allActionCuePositions = allValues(actionCuePositionTable);

constexpr std::string_view rawValue(ActionCuePosition position)
{
    return entryOf(actionCuePositionTable, position).rawValue;
}

constexpr std::string_view title(ActionCuePosition position)
{
    return entryOf(actionCuePositionTable, position).title;
}

// Exactly the three raw values, letter case included.
constexpr std::optional<ActionCuePosition> actionCuePositionFromRawValue(std::string_view raw)
{
    return valueFromRawValue(actionCuePositionTable, raw);
}

} // namespace korvanta
