#pragma once

#include "model/physical_click_pressure.h"
#include "model/tip_tap_direction.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace korvanta {

// What a rule waits for, and what the touch engine reports. The raw values
// are the stored form of a rule and must never change.
enum class GestureKind {
    unconfigured,
    singleTap,
    doubleTap,
    tripleTap,
    singleClick,
    singleSoftClick,
    singleForceClick,
    doubleClick,
    doubleSoftClick,
    doubleForceClick,
    tripleClick,
    tripleSoftClick,
    tripleForceClick,
    tipTapLeft,
    doubleTipTapLeft,
    tripleTipTapLeft,
    tipTapRight,
    doubleTipTapRight,
    tripleTipTapRight,
    edgeSlide,
    anchorDraw,
};

struct GestureKindTraits {
    GestureKind kind;
    std::string_view rawValue;
    std::string_view title;
    bool usesFingerCount;
    std::optional<int> repetitionCount;
    std::optional<PhysicalClickPressure> physicalClickPressure;
};

namespace detail {
using P = PhysicalClickPressure;
using G = GestureKind;
inline constexpr std::array<GestureKindTraits, 21> gestureKindTable{{
    {G::unconfigured, "unconfigured", "Choose a gesture…", false, std::nullopt, std::nullopt},
    {G::singleTap, "singleTap", "Single tap", true, 1, std::nullopt},
    {G::doubleTap, "doubleTap", "Double tap", true, 2, std::nullopt},
    {G::tripleTap, "tripleTap", "Triple tap", true, 3, std::nullopt},
    {G::singleClick, "singleClick", "Single physical click (any pressure)", true, 1, std::nullopt},
    {G::singleSoftClick, "singleSoftClick", "Single soft click (stage 1)", true, 1, P::soft},
    {G::singleForceClick, "singleForceClick", "Single Deep Click (stage 2)", true, 1, P::force},
    {G::doubleClick, "doubleClick", "Double physical click (any pressure)", true, 2, std::nullopt},
    {G::doubleSoftClick, "doubleSoftClick", "Double soft click (stage 1)", true, 2, P::soft},
    {G::doubleForceClick, "doubleForceClick", "Double Deep Click (stage 2)", true, 2, P::force},
    {G::tripleClick, "tripleClick", "Triple physical click (any pressure)", true, 3, std::nullopt},
    {G::tripleSoftClick, "tripleSoftClick", "Triple soft click (stage 1)", true, 3, P::soft},
    {G::tripleForceClick, "tripleForceClick", "Triple Deep Click (stage 2)", true, 3, P::force},
    {G::tipTapLeft, "tipTapLeft", "Single tip-tap left", false, 1, std::nullopt},
    {G::doubleTipTapLeft, "doubleTipTapLeft", "Double tip-tap left", false, 2, std::nullopt},
    {G::tripleTipTapLeft, "tripleTipTapLeft", "Triple tip-tap left", false, 3, std::nullopt},
    {G::tipTapRight, "tipTapRight", "Single tip-tap right", false, 1, std::nullopt},
    {G::doubleTipTapRight, "doubleTipTapRight", "Double tip-tap right", false, 2, std::nullopt},
    {G::tripleTipTapRight, "tripleTipTapRight", "Triple tip-tap right", false, 3, std::nullopt},
    {G::edgeSlide, "edgeSlide", "Vertical edge slide", true, std::nullopt, std::nullopt},
    {G::anchorDraw, "anchorDraw", "Corner hold and draw", false, std::nullopt, std::nullopt},
}};
} // namespace detail

constexpr const GestureKindTraits& traits(GestureKind kind)
{
    return detail::gestureKindTable[static_cast<std::size_t>(kind)];
}

// Every kind in declaration order, `unconfigured` first.
inline constexpr auto allGestureKinds = [] {
    std::array<GestureKind, detail::gestureKindTable.size()> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = detail::gestureKindTable[i].kind;
    return kinds;
}();

constexpr std::string_view rawValue(GestureKind kind) { return traits(kind).rawValue; }
constexpr std::string_view title(GestureKind kind) { return traits(kind).title; }
constexpr bool isConfigured(GestureKind kind) { return kind != GestureKind::unconfigured; }
constexpr bool usesFingerCount(GestureKind kind) { return traits(kind).usesFingerCount; }
constexpr std::optional<int> repetitionCount(GestureKind kind) { return traits(kind).repetitionCount; }

constexpr std::optional<PhysicalClickPressure> physicalClickPressure(GestureKind kind)
{
    return traits(kind).physicalClickPressure;
}

constexpr bool isPhysicalClick(GestureKind kind)
{
    return kind >= GestureKind::singleClick && kind <= GestureKind::tripleForceClick;
}

// The clicks that accept either pressure stage.
constexpr bool isAnyPressureClick(GestureKind kind)
{
    return kind == GestureKind::singleClick || kind == GestureKind::doubleClick
        || kind == GestureKind::tripleClick;
}

constexpr std::optional<int> physicalClickCount(GestureKind kind)
{
    return isPhysicalClick(kind) ? repetitionCount(kind) : std::nullopt;
}

// The kind of a recognised sequence; counts other than 1, 2 and 3 name no kind.
std::optional<GestureKind> gestureKindFromTapCount(int tapCount);
std::optional<GestureKind> gestureKindFromPhysicalClickCount(int clickCount,
                                                             std::optional<PhysicalClickPressure> pressure);
std::optional<GestureKind> gestureKindFromTipTapCount(int tipTapCount, TipTapDirection direction);

// Exactly the raw values, letter case included.
std::optional<GestureKind> gestureKindFromRawValue(std::string_view rawValue);

// Whether a rule waiting for `rule` takes the recognised `detected`: an
// any-pressure click also takes a click of either stage with its count.
constexpr bool matches(GestureKind rule, GestureKind detected)
{
    if (rule == detected)
        return true;
    return isAnyPressureClick(rule) && isPhysicalClick(detected)
        && repetitionCount(rule) == repetitionCount(detected);
}

} // namespace korvanta
