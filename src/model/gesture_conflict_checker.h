#pragma once

#include "model/gesture_rule.h"

#include <QList>
#include <QSet>
#include <QUuid>

namespace korvanta {

// Enabled rules that wait for the same gesture with the same parameters:
// only the first of them can ever run, since the dispatch takes the first
// match. Readiness and actions play no part.
namespace GestureConflictChecker {

// The ids of both rules of every conflicting pair.
QSet<QUuid> conflictingRuleIDs(const QList<GestureRule>& rules);

} // namespace GestureConflictChecker

} // namespace korvanta
