#include "model/gesture_kind.h"

#include <algorithm>

namespace korvanta {

namespace {

std::optional<GestureKind> byCount(int count, GestureKind single, GestureKind twice, GestureKind thrice)
{
    switch (count) {
    case 1: return single;
    case 2: return twice;
    case 3: return thrice;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<GestureKind> gestureKindFromTapCount(int tapCount)
{
    return byCount(tapCount, GestureKind::singleTap, GestureKind::doubleTap, GestureKind::tripleTap);
}

std::optional<GestureKind> gestureKindFromPhysicalClickCount(int clickCount,
                                                             std::optional<PhysicalClickPressure> pressure)
{
    if (!pressure)
        return byCount(clickCount, GestureKind::singleClick, GestureKind::doubleClick, GestureKind::tripleClick);
    switch (*pressure) {
    case PhysicalClickPressure::soft:
        return byCount(clickCount, GestureKind::singleSoftClick, GestureKind::doubleSoftClick,
                       GestureKind::tripleSoftClick);
    case PhysicalClickPressure::force:
        return byCount(clickCount, GestureKind::singleForceClick, GestureKind::doubleForceClick,
                       GestureKind::tripleForceClick);
    }
    return std::nullopt;
}

std::optional<GestureKind> gestureKindFromTipTapCount(int tipTapCount, TipTapDirection direction)
{
    switch (direction) {
    case TipTapDirection::left:
        return byCount(tipTapCount, GestureKind::tipTapLeft, GestureKind::doubleTipTapLeft,
                       GestureKind::tripleTipTapLeft);
    case TipTapDirection::right:
        return byCount(tipTapCount, GestureKind::tipTapRight, GestureKind::doubleTipTapRight,
                       GestureKind::tripleTipTapRight);
    }
    return std::nullopt;
}

std::optional<GestureKind> gestureKindFromRawValue(std::string_view rawValue)
{
    const auto& table = detail::gestureKindTable;
    const auto it = std::find_if(table.begin(), table.end(),
                                 [rawValue](const GestureKindTraits& t) { return t.rawValue == rawValue; });
    if (it == table.end())
        return std::nullopt;
    return it->kind;
}

} // namespace korvanta
