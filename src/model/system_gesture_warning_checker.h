#pragma once

#include "model/gesture_rule.h"
#include "model/system_gesture_warning.h"

#include <optional>

namespace korvanta {

namespace SystemGestureWarningChecker {

// The warning for the rule's gesture kind and finger count, if macOS may
// also take that gesture. Counts are compared exactly: four or five fingers
// never warn.
std::optional<SystemGestureWarning> warning(const GestureRule& rule);

} // namespace SystemGestureWarningChecker

} // namespace korvanta
