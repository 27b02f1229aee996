#pragma once

#include "model/binding_proxy.h"
#include "model/gesture_action.h"

#include <functional>

namespace korvanta {

// The get and set pair of one rule's action, derived from the rule's own:
// a write replaces the whole action of the stored rule.
struct ActionBinding {
    std::function<GestureAction()> get;
    std::function<void(const GestureAction&)> set;

    // Writes the action with its text replaced, every other field as it is.
    void setValue(const QString& value) const
    {
        GestureAction edited = get();
        edited.value = value;
        set(edited);
    }

    static ActionBinding of(const BindingProxy& rule)
    {
        return {[rule] { return rule.get().action; },
            [rule](const GestureAction& action) {
                GestureRule edited = rule.get();
                edited.action = action;
                rule.set(edited);
            }};
    }
};

} // namespace korvanta
