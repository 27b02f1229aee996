#include "model/system_gesture_warning_checker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace korvanta {
namespace {

using G = GestureKind;

GestureRule makeRule(G gesture, std::optional<std::int64_t> fingers)
{
    GestureRule rule;
    rule.gesture = gesture;
    rule.fingerCount = fingers;
    return rule;
}

TEST(SystemGestureWarningChecker, WarningsByKindAndFingerCount)
{
    const SystemGestureWarning cornerDraw{
        "May also trigger desktop gestures",
        "The drawing finger creates two-finger movement, so your desktop may scroll the app beneath the pointer "
        "while Korvanta records the pattern. Change it in your desktop's touchpad settings.",
    };
    const SystemGestureWarning middleClickByTap{
        "May conflict with Middle Click",
        "With tap-to-click on, your desktop can use a three-finger tap for a middle click. Change it in your "
        "desktop's touchpad settings.",
    };
    const SystemGestureWarning secondaryTaps{
        "May conflict with Secondary Click",
        "With tap-to-click on, your desktop can take each tap of a two-finger double tap as a right click. "
        "Change it in your desktop's touchpad settings.",
    };
    const SystemGestureWarning secondaryTap{
        "May conflict with Secondary Click",
        "With tap-to-click on, your desktop can use a two-finger tap for a right click. Change it in your "
        "desktop's touchpad settings.",
    };
    const SystemGestureWarning secondaryClick{
        "May conflict with Secondary Click",
        "With click-finger on, your desktop can use a two-finger click for a right click. Change it in your "
        "desktop's touchpad settings.",
    };
    const SystemGestureWarning scrolling{
        "May also scroll onscreen content",
        "Your desktop handles two-finger movement as scrolling, so sliding at the edge can also scroll the app "
        "beneath the pointer. Change it in your desktop's touchpad settings.",
    };

    struct Row {
        const char* name;
        G gesture;
        std::optional<std::int64_t> fingers;
        std::optional<SystemGestureWarning> warning;
    };
    const Row rows[] = {
        {"corner draw without count", G::anchorDraw, std::nullopt, cornerDraw},
        {"corner draw with four", G::anchorDraw, 4, cornerDraw},
        {"tap without count", G::singleTap, std::nullopt, std::nullopt},
        {"three-finger single tap", G::singleTap, 3, middleClickByTap},
        {"three-finger triple tap", G::tripleTap, 3, middleClickByTap},
        {"three-finger click", G::singleClick, 3, std::nullopt},
        {"three-finger edge slide", G::edgeSlide, 3, std::nullopt},
        {"two-finger double tap", G::doubleTap, 2, secondaryTaps},
        {"two-finger triple tap", G::tripleTap, 2, secondaryTaps},
        {"two-finger single tap", G::singleTap, 2, secondaryTap},
        {"two-finger any-pressure click", G::doubleClick, 2, secondaryClick},
        {"two-finger Deep Click", G::tripleForceClick, 2, secondaryClick},
        {"two-finger soft click", G::singleSoftClick, 2, secondaryClick},
        {"two-finger edge slide", G::edgeSlide, 2, scrolling},
        {"two-finger tip-tap", G::tipTapLeft, 2, std::nullopt},
        {"two-finger unconfigured", G::unconfigured, 2, std::nullopt},
        {"four-finger tap", G::singleTap, 4, std::nullopt},
        {"five-finger click", G::singleClick, 5, std::nullopt},
        {"one-finger tap", G::singleTap, 1, std::nullopt},
        {"two fingers beyond 32 bits", G::singleTap, (std::int64_t{1} << 32) + 2, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SystemGestureWarningChecker::warning(makeRule(row.gesture, row.fingers)), row.warning);
    }
}

} // namespace
} // namespace korvanta
