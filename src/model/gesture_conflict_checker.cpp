#include "model/gesture_conflict_checker.h"

namespace korvanta::GestureConflictChecker {

namespace {

// An any-pressure click also takes either stage of its count, so it clashes
// with both stage-specific clicks; the two stages never clash with each other.
bool kindsOverlap(GestureKind a, GestureKind b)
{
    if (a == b)
        return true;
    return isPhysicalClick(a) && isPhysicalClick(b) && repetitionCount(a) == repetitionCount(b)
        && (isAnyPressureClick(a) || isAnyPressureClick(b));
}

bool parametersMatch(const GestureRule& a, const GestureRule& b)
{
    switch (a.gesture) {
    case GestureKind::unconfigured:
        return false;
    case GestureKind::singleTap:
    case GestureKind::doubleTap:
    case GestureKind::tripleTap:
    case GestureKind::singleClick:
    case GestureKind::singleSoftClick:
    case GestureKind::singleForceClick:
    case GestureKind::doubleClick:
    case GestureKind::doubleSoftClick:
    case GestureKind::doubleForceClick:
    case GestureKind::tripleClick:
    case GestureKind::tripleSoftClick:
    case GestureKind::tripleForceClick:
        return a.fingerCount == b.fingerCount;
    case GestureKind::edgeSlide:
        // An absent side means both edges and overlaps every side.
        return a.fingerCount == b.fingerCount && overlaps(a.resolvedEdgeSlideSide(), b.resolvedEdgeSlideSide());
    case GestureKind::anchorDraw:
        return a.anchorCorner == b.anchorCorner && a.drawPattern == b.drawPattern;
    case GestureKind::tipTapLeft:
    case GestureKind::doubleTipTapLeft:
    case GestureKind::tripleTipTapLeft:
    case GestureKind::tipTapRight:
    case GestureKind::doubleTipTapRight:
    case GestureKind::tripleTipTapRight:
        return true;
    }
    return false;
}

} // namespace

QSet<QUuid> conflictingRuleIDs(const QList<GestureRule>& rules)
{
    QList<const GestureRule*> candidates;
    for (const GestureRule& rule : rules) {
        if (rule.isEnabled && isConfigured(rule.gesture))
            candidates.append(&rule);
    }
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        for (qsizetype j = i + 1; j < candidates.size(); ++j) {
            const GestureRule& a = *candidates[i];
            const GestureRule& b = *candidates[j];
            if (kindsOverlap(a.gesture, b.gesture) && parametersMatch(a, b)) {
                ids.insert(a.id);
                ids.insert(b.id);
            }
        }
    }
    return ids;
}

} // namespace korvanta::GestureConflictChecker
