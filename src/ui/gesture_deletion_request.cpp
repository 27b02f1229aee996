#include "ui/gesture_deletion_request.h"

#include "ui/rule_row.h"

namespace korvanta {

GestureDeletionRequest GestureDeletionRequest::forRules(const QList<GestureRule>& rules)
{
    GestureDeletionRequest request;
    for (const GestureRule& rule : rules) {
        request.m_ruleIDs.append(rule.id);
        request.m_names.append(RuleRow::displayName(rule));
    }
    return request;
}

QString GestureDeletionRequest::alertTitle() const
{
    if (m_names.size() == 1)
        return QStringLiteral("Delete \u201C") + m_names.front() + QStringLiteral("\u201D?");
    return QStringLiteral("Delete %1 gestures?").arg(m_names.size());
}

QString GestureDeletionRequest::confirmButtonTitle() const
{
    return m_names.size() == 1 ? QStringLiteral("Delete Gesture") : QStringLiteral("Delete Gestures");
}

} // namespace korvanta
