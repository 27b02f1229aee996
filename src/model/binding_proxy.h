#pragma once

#include "model/gesture_rule.h"

#include <functional>

namespace korvanta {

// The get and set pair through which the rule editor edits one stored rule.
struct BindingProxy {
    std::function<GestureRule()> get;
    std::function<void(const GestureRule&)> set;
};

} // namespace korvanta
