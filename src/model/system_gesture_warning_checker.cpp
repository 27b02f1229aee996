#include "model/system_gesture_warning_checker.h"

namespace korvanta::SystemGestureWarningChecker {

namespace {

constexpr SystemGestureWarning cornerDraw{
    "May also trigger macOS gestures",
    "The drawing finger creates two-finger movement. macOS may scroll or zoom the app beneath the pointer while "
    "Korvanta records the pattern.",
};
constexpr SystemGestureWarning lookUp{
    "May conflict with Look Up & Data Detectors",
    "macOS can use a three-finger tap to look up words and detect data. Change it in System Settings \u2192 "
    "Trackpad \u2192 Point & Click.",
};
constexpr SystemGestureWarning smartZoom{
    "May conflict with Smart Zoom",
    "macOS can use a two-finger double tap for Smart Zoom. Change it in System Settings \u2192 Trackpad \u2192 "
    "Scroll & Zoom.",
};
constexpr SystemGestureWarning secondaryClickByTap{
    "May conflict with Secondary Click",
    "macOS can use a two-finger tap for Secondary Click. Change it in System Settings \u2192 Trackpad \u2192 "
    "Point & Click.",
};
constexpr SystemGestureWarning secondaryClickByClick{
    "May conflict with Secondary Click",
    "macOS can use a two-finger click for Secondary Click. Change it in System Settings \u2192 Trackpad \u2192 "
    "Point & Click.",
};
constexpr SystemGestureWarning scrolling{
    "May also scroll onscreen content",
    "macOS handles two-finger movement as scrolling. Sliding at the edge can also scroll the app beneath the "
    "pointer.",
};

bool isTap(GestureKind kind)
{
    return kind == GestureKind::singleTap || kind == GestureKind::doubleTap || kind == GestureKind::tripleTap;
}

} // namespace

std::optional<SystemGestureWarning> warning(const GestureRule& rule)
{
    // The anchored finger and the drawing finger move as two, whatever the count.
    if (rule.gesture == GestureKind::anchorDraw)
        return cornerDraw;
    if (!rule.fingerCount)
        return std::nullopt;
    if (*rule.fingerCount == 3)
        return isTap(rule.gesture) ? std::optional(lookUp) : std::nullopt;
    if (*rule.fingerCount != 2)
        return std::nullopt;
    if (rule.gesture == GestureKind::doubleTap || rule.gesture == GestureKind::tripleTap)
        return smartZoom;
    if (rule.gesture == GestureKind::singleTap)
        return secondaryClickByTap;
    if (isPhysicalClick(rule.gesture))
        return secondaryClickByClick;
    if (rule.gesture == GestureKind::edgeSlide)
        return scrolling;
    return std::nullopt;
}

} // namespace korvanta::SystemGestureWarningChecker
