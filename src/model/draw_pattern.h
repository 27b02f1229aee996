#pragma once

#include "model/enum_table.h"

namespace korvanta {

// The stroke a second finger draws while the first rests in a corner.
enum class DrawPattern {
    lineUp,
    lineDown,
    lineLeft,
    lineRight,
    lShape,
    vShape,
    zigzag,
    circleClockwise,
    circleCounterclockwise,
};

inline constexpr std::array<EnumEntry<DrawPattern>, 9> drawPatternTable{{
    {DrawPattern::lineUp, "lineUp", "Line up"},
    {DrawPattern::lineDown, "lineDown", "Line down"},
    {DrawPattern::lineLeft, "lineLeft", "Line left"},
    {DrawPattern::lineRight, "lineRight", "Line right"},
    {DrawPattern::lShape, "lShape", "L — down, then right"},
    {DrawPattern::vShape, "vShape", "V — left to right"},
    {DrawPattern::zigzag, "zigzag", "Zigzag — left to right"},
    {DrawPattern::circleClockwise, "circleClockwise", "Clockwise circle"},
    {DrawPattern::circleCounterclockwise, "circleCounterclockwise", "Counterclockwise circle"},
}};

inline constexpr auto allDrawPatterns = allValues(drawPatternTable);

constexpr std::string_view rawValue(DrawPattern pattern) { return entryOf(drawPatternTable, pattern).rawValue; }
constexpr std::string_view title(DrawPattern pattern) { return entryOf(drawPatternTable, pattern).title; }

constexpr std::optional<DrawPattern> drawPatternFromRawValue(std::string_view raw)
{
    return valueFromRawValue(drawPatternTable, raw);
}

} // namespace korvanta
