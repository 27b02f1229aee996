#pragma once

#include "model/gesture_action.h"

#include <QString>

#include <cstdint>

namespace korvanta {

// Actions as the rule editor leaves them, for tests of whatever reads them.
inline GestureAction actionOf(ActionKind kind, QString value = {})
{
    GestureAction action;
    action.kind = kind;
    action.value = std::move(value);
    return action;
}

inline GestureAction shortcut(std::uint16_t keyCode, ShortcutModifiers modifiers)
{
    GestureAction action = actionOf(ActionKind::keyboardShortcut);
    action.keyCode = keyCode;
    action.modifiers = modifiers;
    return action;
}

} // namespace korvanta
