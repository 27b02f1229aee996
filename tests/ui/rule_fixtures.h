#pragma once

#include "model/gesture_rule.h"
#include "model/rule_store.h"
#include "platform/defaults/user_defaults.h"

#include <QStringList>
#include <QTemporaryDir>

namespace korvanta::testing {

// A rule store over a defaults domain of its own in a temporary folder,
// starting with the rules given.
struct TemporaryRuleStore {
    explicit TemporaryRuleStore(const QList<GestureRule>& rules = {}) { store.setRules(rules); }

    QTemporaryDir dir;
    UserDefaults defaults{QStringLiteral("com.velmor.korvanta"), dir.path()};
    RuleStore store{defaults};
};

// A ready rule: a tap of `fingers` fingers for a middle click.
inline GestureRule tapRule(const QString& name, bool enabled, int fingers = 3,
                           GestureKind kind = GestureKind::doubleTap)
{
    GestureRule rule;
    rule.name = name;
    rule.isEnabled = enabled;
    rule.gesture = kind;
    rule.fingerCount = fingers;
    rule.action.kind = ActionKind::middleClick;
    return rule;
}

// A rule with a gesture but no action: not ready.
inline GestureRule unfinishedRule(const QString& name)
{
    GestureRule rule;
    rule.name = name;
    rule.gesture = GestureKind::singleTap;
    rule.fingerCount = 2;
    return rule;
}

inline QStringList namesOf(const QList<GestureRule>& rules)
{
    QStringList names;
    for (const GestureRule& rule : rules)
        names.append(rule.name);
    return names;
}

} // namespace korvanta::testing
