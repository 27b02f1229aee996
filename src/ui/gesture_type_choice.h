#pragma once

#include "model/enum_table.h"
#include "model/gesture_kind.h"

#include <array>
#include <cstddef>

namespace korvanta {

// The gesture types of the rule editor's type picker: coarser than the
// gesture kinds, a type and a repetition together naming one kind.
enum class GestureTypeChoice {
    unconfigured,
    tap,
    physicalClick,
    softClick,
    forceClick,
    tipTapLeft,
    tipTapRight,
    edgeSlide,
    anchorDraw,
};

inline constexpr std::array<EnumEntry<GestureTypeChoice>, 9> gestureTypeChoiceTable{{
    {GestureTypeChoice::unconfigured, "unconfigured", "Choose a type…"},
    {GestureTypeChoice::tap, "tap", "Tap"},
    {GestureTypeChoice::physicalClick, "physicalClick", "Physical click (any pressure)"},
    {GestureTypeChoice::softClick, "softClick", "Soft click (stage 1)"},
    {GestureTypeChoice::forceClick, "forceClick", "Deep Click (stage 2)"},
    {GestureTypeChoice::tipTapLeft, "tipTapLeft", "Tip-tap left"},
    {GestureTypeChoice::tipTapRight, "tipTapRight", "Tip-tap right"},
    {GestureTypeChoice::edgeSlide, "edgeSlide", "Vertical edge slide"},
    {GestureTypeChoice::anchorDraw, "anchorDraw", "Corner hold and draw (prototype)"},
}};

inline constexpr auto allGestureTypeChoices = allValues(gestureTypeChoiceTable);

constexpr std::string_view rawValue(GestureTypeChoice choice) { return entryOf(gestureTypeChoiceTable, choice).rawValue; }
// The picker's label of the type.
constexpr std::string_view title(GestureTypeChoice choice) { return entryOf(gestureTypeChoiceTable, choice).title; }
constexpr std::optional<GestureTypeChoice> gestureTypeChoiceFromRawValue(std::string_view raw)
{
    return valueFromRawValue(gestureTypeChoiceTable, raw);
}

// The type the picker shows for each gesture kind, by the kind's declaration
// order.
inline constexpr std::array<std::size_t, 21> gestureTypeChoiceIndexByKind{
    0, 1, 1, 1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 5, 5, 5, 6, 6, 6, 7, 8,
};

constexpr GestureTypeChoice gestureTypeChoice(GestureKind kind)
{
    return allGestureTypeChoices[gestureTypeChoiceIndexByKind[static_cast<std::size_t>(kind)]];
}

} // namespace korvanta
