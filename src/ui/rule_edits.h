#pragma once

#include "model/action_kind.h"
#include "model/gesture_rule.h"
#include "ui/gesture_type_choice.h"

#include <QString>

#include <vector>

namespace korvanta {

// The rule editor's edits and texts that follow from the rule alone: what a
// choice in a picker makes of the rule, and what the page says about it.
namespace RuleEdits {

// The rule after choosing a gesture type with a repetition (1 to 3; any
// other count takes the type's single variant): fields the new kind does not
// use are cleared, and an action that no longer fits the gesture is reset.
GestureRule applyingGestureType(GestureRule rule, GestureTypeChoice type, int repetition);

// The action kinds offered for the rule, in declaration order: edge slides
// only adjust the volume; shell commands only while they are allowed or when
// the action already is one.
std::vector<ActionKind> availableActionKinds(const GestureRule& rule, bool shellCommandsEnabled);

// The action after choosing a kind. A command text never carries over to or
// from a shell command, and a new command always needs a fresh
// acknowledgement; every other field stays.
GestureAction changingActionKind(GestureAction action, ActionKind kind);

// How to perform a gesture that uses a finger count.
QString gestureHelp(GestureKind kind);
// How to perform a tip-tap of the kind's repetition.
QString tipTapHelp(GestureKind kind);

// The symbol of the rule editor's header tile.
QString headerIcon(const GestureRule& rule);
// The header's one line: the gesture, an arrow, the action.
QString headerSummary(const GestureRule& rule);
// The page's title: the name as typed, or "Untitled gesture" when empty.
QString displayName(const GestureRule& rule);

} // namespace RuleEdits

} // namespace korvanta
