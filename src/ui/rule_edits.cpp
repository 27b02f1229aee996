#include "ui/rule_edits.h"

#include "model/to_qstring.h"

namespace korvanta::RuleEdits {

namespace {

GestureKind kindOf(GestureTypeChoice type, int repetition)
{
    switch (type) {
    case GestureTypeChoice::unconfigured:
        return GestureKind::unconfigured;
    case GestureTypeChoice::tap:
        return gestureKindFromTapCount(repetition).value_or(GestureKind::singleTap);
    case GestureTypeChoice::physicalClick:
        return gestureKindFromPhysicalClickCount(repetition, std::nullopt).value_or(GestureKind::singleClick);
    case GestureTypeChoice::softClick:
        return gestureKindFromPhysicalClickCount(repetition, PhysicalClickPressure::soft)
            .value_or(GestureKind::singleSoftClick);
    case GestureTypeChoice::forceClick:
        return gestureKindFromPhysicalClickCount(repetition, PhysicalClickPressure::force)
            .value_or(GestureKind::singleForceClick);
    case GestureTypeChoice::tipTapLeft:
        return gestureKindFromTipTapCount(repetition, TipTapDirection::left).value_or(GestureKind::tipTapLeft);
    case GestureTypeChoice::tipTapRight:
        return gestureKindFromTipTapCount(repetition, TipTapDirection::right).value_or(GestureKind::tipTapRight);
    case GestureTypeChoice::edgeSlide:
        return GestureKind::edgeSlide;
    case GestureTypeChoice::anchorDraw:
        return GestureKind::anchorDraw;
    }
    return GestureKind::unconfigured;
}

} // namespace

GestureRule applyingGestureType(GestureRule rule, GestureTypeChoice type, int repetition)
{
    const GestureKind kind = kindOf(type, repetition);
    rule.gesture = kind;
    // "Choose a type…" keeps the count, so that choosing a type again finds it.
    if (isConfigured(kind) && !usesFingerCount(kind))
        rule.fingerCount.reset();
    if (kind != GestureKind::anchorDraw) {
        rule.anchorCorner.reset();
        rule.drawPattern.reset();
    }
    if (kind == GestureKind::edgeSlide) {
        if (!rule.edgeSlideSide)
            rule.edgeSlideSide = EdgeSlideSide::both;
        if (rule.action.kind != ActionKind::adjustVolume)
            rule.action = GestureAction();
    } else {
        rule.edgeSlideSide.reset();
        if (rule.action.kind == ActionKind::adjustVolume)
            rule.action = GestureAction();
    }
    return rule;
}

std::vector<ActionKind> availableActionKinds(const GestureRule& rule, bool shellCommandsEnabled)
{
    std::vector<ActionKind> kinds;
    for (const ActionKind kind : allActionKinds) {
        if (rule.gesture == GestureKind::edgeSlide) {
            if (kind == ActionKind::unconfigured || kind == ActionKind::adjustVolume)
                kinds.push_back(kind);
            continue;
        }
        if (kind == ActionKind::adjustVolume)
            continue;
        if (kind == ActionKind::shellCommand && !shellCommandsEnabled && rule.action.kind != ActionKind::shellCommand)
            continue;
        kinds.push_back(kind);
    }
    return kinds;
}

GestureAction changingActionKind(GestureAction action, ActionKind kind)
{
    if (kind == action.kind)
        return action;
    if (action.kind == ActionKind::shellCommand || kind == ActionKind::shellCommand) {
        action.value.clear();
        action.shellCommandAcknowledged.reset();
    }
    action.kind = kind;
    return action;
}

QString gestureHelp(GestureKind kind)
{
    if (kind == GestureKind::edgeSlide)
        return QStringLiteral("Place all selected fingers inside the selected edge, then slide vertically. "
                              "Sliding up raises volume; sliding down lowers it.");
    if (isPhysicalClick(kind)) {
        const auto pressure = physicalClickPressure(kind);
        if (!pressure)
            return QStringLiteral("Press until the touchpad clicks. "
                                  "Both normal clicks and Deep Clicks match this gesture.");
        switch (*pressure) {
        case PhysicalClickPressure::force:
            return QStringLiteral(
                "On a touchpad that reports pressure, press through the first click to the second, deeper stage.");
        case PhysicalClickPressure::soft:
            return QStringLiteral(
                "Press until the first click, then release without pressing through to a Deep Click.");
        }
    }
    return QStringLiteral("Lightly tap without pressing the touchpad down. Lift all fingers between taps.");
}

QString tipTapHelp(GestureKind kind)
{
    const auto repetition = repetitionCount(kind);
    const QString times = repetition == 2 ? QStringLiteral("twice")
        : repetition == 3                 ? QStringLiteral("three times")
                                          : QStringLiteral("once");
    return QStringLiteral("Keep one finger held, then tap a second finger on the selected side ") + times
        + QStringLiteral(". Lift only the tapping finger between taps.");
}

QString headerIcon(const GestureRule& rule)
{
    if (!isConfigured(rule.gesture))
        return QStringLiteral("wand.and.stars");
    if (rule.gesture == GestureKind::edgeSlide)
        return QStringLiteral("arrow.up.and.down.circle.fill");
    if (rule.gesture == GestureKind::anchorDraw)
        return QStringLiteral("pencil");
    if (isPhysicalClick(rule.gesture))
        return QStringLiteral("computermouse.fill");
    return QStringLiteral("hand.tap.fill");
}

QString headerSummary(const GestureRule& rule)
{
    const QString missing = QStringLiteral("–");
    QString gesture;
    if (!isConfigured(rule.gesture)) {
        gesture = QStringLiteral("Gesture not configured");
    } else if (rule.gesture == GestureKind::anchorDraw) {
        gesture = (rule.anchorCorner ? toQString(title(*rule.anchorCorner)) : missing) + QStringLiteral(" · ")
            + (rule.drawPattern ? toQString(title(*rule.drawPattern)) : missing);
    } else if (usesFingerCount(rule.gesture)) {
        gesture = (rule.fingerCount ? QString::number(*rule.fingerCount) : missing) + QStringLiteral(" fingers · ")
            + toQString(title(rule.gesture));
    } else {
        gesture = toQString(title(rule.gesture));
    }
    return gesture + QStringLiteral("  →  ") + rule.action.summary();
}

QString displayName(const GestureRule& rule)
{
    return rule.name.isEmpty() ? QStringLiteral("Untitled gesture") : rule.name;
}

} // namespace korvanta::RuleEdits
