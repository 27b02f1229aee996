#pragma once

#include "model/binding_proxy.h"
#include "model/gesture_rule.h"
#include "model/rule_enablement_result.h"
#include "platform/defaults/user_defaults.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <optional>

namespace korvanta {

// Owns the user's ordered rule list for the life of the process; list order
// is dispatch order. Every change is published and then written at once to
// the defaults domain, so nothing is ever unsaved. It reads its key only
// when it is created and writes nothing else, except once a copy of stored
// bytes it could not read, beside them, before it first replaces them.
// Main thread only.
class RuleStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<GestureRule> rules READ rules WRITE setRules NOTIFY rulesChanged)

public:
    // Loads the stored list at once: an unreadable or missing list becomes
    // the recommended default rule, in memory only.
    explicit RuleStore(UserDefaults& defaults, QObject* parent = nullptr);

    const QList<GestureRule>& rules() const { return m_rules; }
    // Publishes and saves, even when the list equals the current one.
    void setRules(const QList<GestureRule>& rules);

    // Appends a new empty, disabled rule and returns its id.
    QUuid addRule();
    // Removes every rule with one of the ids; always saves.
    void deleteRules(const QSet<QUuid>& ids);
    // Reorders as a list view's drag does: the rules at `fromOffsets` land,
    // in their order, before the rule that was at `toOffset` (the count of
    // rules means the end). Invalid offsets and moves that change nothing
    // write nothing.
    void moveRules(const QSet<int>& fromOffsets, int toOffset);

    bool canEnableAllRules() const;
    // Enables every ready rule; rules that are not ready keep their flag.
    RuleEnablementResult enableAllRules();
    void disableAllRules();
    // Acts on the first rule with the id. Enabling asks for readiness,
    // disabling never does.
    RuleEnablementResult setRuleEnabled(const QUuid& id, bool enabled);

    // Absent when no rule has the id now. The proxy holds the store weakly:
    // once the store or the rule is gone, `get` gives the recommended
    // default and `set` does nothing.
    std::optional<BindingProxy> binding(const QUuid& id);

signals:
    void rulesChanged(const QList<GestureRule>& rules);

private:
    void save();
    qsizetype indexOf(const QUuid& id) const;
    static QList<GestureRule> disablingUnacknowledgedShellRules(QList<GestureRule> rules);

    UserDefaults& m_defaults;
    QList<GestureRule> m_rules;
    // Stored bytes that could not be read (a list written by a newer version,
    // say), kept aside before the first write replaces them.
    std::optional<QByteArray> m_unreadableStoredBytes;
};

} // namespace korvanta
