#pragma once

#include "model/gesture_rule.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace korvanta {

// Rules the user asked to delete, waiting for the confirmation alert. Every
// request is new, with an id of its own, even for the same rules, so two
// requests are two alerts.
class GestureDeletionRequest {
public:
    static constexpr const char* message = "This action cannot be undone.";

    // The ids and display names of `rules`, in their order.
    static GestureDeletionRequest forRules(const QList<GestureRule>& rules);

    const QUuid& id() const { return m_id; }
    const QList<QUuid>& ruleIDs() const { return m_ruleIDs; }
    const QStringList& names() const { return m_names; }

    // “Delete “Work”?” for one rule, “Delete 2 gestures?” for several.
    QString alertTitle() const;
    QString confirmButtonTitle() const;

private:
    GestureDeletionRequest() = default;

    QUuid m_id = QUuid::createUuid();
    QList<QUuid> m_ruleIDs;
    QStringList m_names;
};

} // namespace korvanta
