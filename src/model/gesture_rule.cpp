#include "model/gesture_rule.h"

#include "model/optional_hash.h"

namespace korvanta {

namespace {

std::optional<QString> trimmedUnlessBlank(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

template <typename E>
std::optional<int> underlying(const std::optional<E>& value)
{
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

} // namespace

bool GestureRule::isReady() const
{
    if (!isConfigured(gesture))
        return false;
    if (usesFingerCount(gesture) && !fingerCount)
        return false;
    if (gesture == GestureKind::anchorDraw && (!anchorCorner || !drawPattern))
        return false;
    return action.isConfigured();
}

std::optional<QString> GestureRule::resolvedVisualCueMessage() const
{
    if (action.customCueLabel) {
        if (auto cue = trimmedUnlessBlank(*action.customCueLabel))
            return cue;
    }
    return trimmedUnlessBlank(name);
}

const GestureRule& GestureRule::recommendedDefault()
{
    static const GestureRule rule = [] {
        GestureRule r;
        r.name = QStringLiteral("Middle click");
        r.isEnabled = true;
        r.fingerCount = 3;
        r.gesture = GestureKind::singleTap;
        r.action.kind = ActionKind::middleClick;
        return r;
    }();
    return rule;
}

size_t qHash(const GestureRule& rule, size_t seed) noexcept
{
    seed = qHashMulti(seed, rule.id, rule.name, rule.isEnabled, static_cast<int>(rule.gesture), rule.action);
    seed = hashOptional(rule.fingerCount, seed);
    seed = hashOptional(underlying(rule.edgeSlideSide), seed);
    seed = hashOptional(underlying(rule.anchorCorner), seed);
    seed = hashOptional(underlying(rule.drawPattern), seed);
    return hashOptional(rule.showsActionCue, seed);
}

} // namespace korvanta
