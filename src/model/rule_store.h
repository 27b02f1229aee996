#pragma once

#include "model/binding_proxy.h"
#include "model/gesture_rule.h"
#include "model/rule_enablement_result.h"
#include "model/rule_list_codec.h"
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
// the defaults domain, so nothing is ever unsaved. Stored rules it cannot
// read are never dropped: they are written back in their places with every
// save and never run. It reads its key only when it is created and writes
// nothing else, except once a copy of a stored list it could not read at
// all, under a key that no earlier copy holds, before it first replaces it.
// Main thread only.
class RuleStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<GestureRule> rules READ rules WRITE setRules NOTIFY rulesChanged)

public:
    static constexpr const char* storageKey = "gestureRules.v1";
    static constexpr const char* unreadableStorageKey = "gestureRules.v1.unreadable";

    // Loads the stored list at once: a missing list, or one unreadable as a
    // whole, becomes the recommended default rule, in memory only.
    explicit RuleStore(UserDefaults& defaults, QObject* parent = nullptr);

    const QList<GestureRule>& rules() const { return m_rules; }
    // The stored rules that could not be read, in their stored order; fixed
    // from creation on.
    const QList<UnreadableRule>& unreadableRules() const { return m_unreadableRules; }
    // Where a stored list that could not be read at all is kept; absent when
    // the stored list was readable or absent.
    const std::optional<QString>& unreadableListKey() const { return m_unreadableListKey; }
    const UserDefaults& defaults() const { return m_defaults; }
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
    QList<UnreadableRule> m_unreadableRules;
    // Stored bytes that could not be read as a list, kept aside under
    // `m_unreadableListKey` before the first write replaces them.
    std::optional<QByteArray> m_unreadableStoredBytes;
    std::optional<QString> m_unreadableListKey;
};

} // namespace korvanta
