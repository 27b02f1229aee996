#include "app/gesture_dispatch.h"

#include "engine/gesture_test_session.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"
#include "model/shell_command_settings.h"

namespace korvanta {

GestureDispatch::GestureDispatch(GestureTestSession* testSession, RuleStore* store, const UserDefaults& defaults,
                                 ActionRunner runAction)
    : m_testSession(testSession)
    , m_store(store)
    , m_defaults(&defaults)
    , m_runAction(std::move(runAction))
{
}

void GestureDispatch::install(MultitouchService& service) const
{
    service.setOnTap([dispatch = *this](int fingerCount, GestureKind gesture) {
        dispatch.dispatchTap(fingerCount, gesture);
    });
    service.setOnEdgeSlide([dispatch = *this](int fingerCount, EdgeSlideSide side, int steps) {
        dispatch.dispatchEdgeSlide(fingerCount, side, steps);
    });
    service.setOnAnchorDraw([dispatch = *this](AnchorCorner corner, DrawPattern pattern) {
        dispatch.dispatchAnchorDraw(corner, pattern);
    });
}

void GestureDispatch::dispatchTap(int fingerCount, GestureKind gesture) const
{
    if (m_testSession && m_testSession->interceptTap(fingerCount, gesture))
        return;
    runFirstRule(0, [&](const GestureRule& rule) {
        // Tip-taps are reported with whatever fingers touch; their rules
        // carry no count.
        return isRunnable(rule) && matches(rule.gesture, gesture)
            && (!usesFingerCount(rule.gesture) || rule.fingerCount == fingerCount);
    });
}

void GestureDispatch::dispatchEdgeSlide(int fingerCount, EdgeSlideSide side, int steps) const
{
    if (m_testSession && m_testSession->interceptEdgeSlide(fingerCount, side, steps))
        return;
    // A volume action is always configured and permitted; the executor
    // checks both again.
    runFirstRule(steps, [&](const GestureRule& rule) {
        return rule.isEnabled && rule.action.kind == ActionKind::adjustVolume
            && matches(rule.gesture, GestureKind::edgeSlide) && rule.fingerCount == fingerCount
            && matches(rule.resolvedEdgeSlideSide(), side);
    });
}

void GestureDispatch::dispatchAnchorDraw(AnchorCorner corner, DrawPattern pattern) const
{
    if (m_testSession && m_testSession->interceptAnchorDraw(corner, pattern))
        return;
    runFirstRule(0, [&](const GestureRule& rule) {
        return isRunnable(rule) && rule.gesture == GestureKind::anchorDraw && rule.anchorCorner == corner
            && rule.drawPattern == pattern;
    });
}

bool GestureDispatch::isRunnable(const GestureRule& rule) const
{
    return rule.isEnabled && rule.action.isConfigured() && ShellCommandSettings::permits(rule.action, *m_defaults);
}

void GestureDispatch::runFirstRule(int adjustmentSteps, const std::function<bool(const GestureRule&)>& takes) const
{
    if (!m_store)
        return;
    // A copy (shared, not duplicated) of the list as it is now: the action may
    // itself change the rules, as disabling all of them does.
    const QList<GestureRule> rules = m_store->rules();
    for (const GestureRule& rule : rules) {
        if (takes(rule)) {
            m_runAction(rule.action, adjustmentSteps, rule.shouldShowActionCue(), rule.resolvedVisualCueMessage());
            return;
        }
    }
}

} // namespace korvanta
