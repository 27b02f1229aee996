#include "model/system_gesture_warning_checker.h"

namespace korvanta::SystemGestureWarningChecker {

namespace {

constexpr SystemGestureWarning cornerDraw{
    "May also trigger desktop gestures",
    "The drawing finger creates two-finger movement, so your desktop may scroll the app beneath the pointer while "
    "Korvanta records the pattern. Change it in your desktop's touchpad settings.",
};
constexpr SystemGestureWarning middleClickByTap{
    "May conflict with Middle Click",
    "With tap-to-click on, your desktop can use a three-finger tap for a middle click. Change it in your "
    "desktop's touchpad settings.",
};
constexpr SystemGestureWarning secondaryClickByTaps{
    "May conflict with Secondary Click",
    "With tap-to-click on, your desktop can take each tap of a two-finger double tap as a right click. Change it "
    "in your desktop's touchpad settings.",
};
constexpr SystemGestureWarning secondaryClickByTap{
    "May conflict with Secondary Click",
    "With tap-to-click on, your desktop can use a two-finger tap for a right click. Change it in your desktop's "
    "touchpad settings.",
};
constexpr SystemGestureWarning secondaryClickByClick{
    "May conflict with Secondary Click",
    "With click-finger on, your desktop can use a two-finger click for a right click. Change it in your "
    "desktop's touchpad settings.",
};
constexpr SystemGestureWarning scrolling{
    "May also scroll onscreen content",
    "Your desktop handles two-finger movement as scrolling, so sliding at the edge can also scroll the app "
    "beneath the pointer. Change it in your desktop's touchpad settings.",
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
        return isTap(rule.gesture) ? std::optional(middleClickByTap) : std::nullopt;
    if (*rule.fingerCount != 2)
        return std::nullopt;
    if (rule.gesture == GestureKind::doubleTap || rule.gesture == GestureKind::tripleTap)
        return secondaryClickByTaps;
    if (rule.gesture == GestureKind::singleTap)
        return secondaryClickByTap;
    if (isPhysicalClick(rule.gesture))
        return secondaryClickByClick;
    if (rule.gesture == GestureKind::edgeSlide)
        return scrolling;
    return std::nullopt;
}

} // namespace korvanta::SystemGestureWarningChecker
