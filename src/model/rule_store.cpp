#include "model/rule_store.h"

#include <QPointer>

#include <algorithm>
#include <iterator>

namespace korvanta {

namespace {

// The first key of the kept copies that holds nothing yet, or the one that
// holds these very bytes already: an earlier copy is never overwritten.
QString keyForUnreadableList(const UserDefaults& defaults, const QByteArray& bytes)
{
    const QString first = QString::fromLatin1(RuleStore::unreadableStorageKey);
    QString key = first;
    for (int n = 2; defaults.contains(key) && defaults.dataValue(key) != bytes; ++n)
        key = first + QLatin1Char('.') + QString::number(n);
    return key;
}

} // namespace

RuleStore::RuleStore(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    qRegisterMetaType<QList<GestureRule>>();

    // A value of another type under the key counts as absent.
    if (const auto stored = m_defaults.dataValue(QString::fromLatin1(storageKey))) {
        if (auto decoded = decodeRuleList(*stored)) {
            m_unreadableRules = std::move(decoded->unreadable);
            m_rules = disablingUnacknowledgedShellRules(decoded->rules);
            if (m_rules != decoded->rules)
                save();
            return;
        }
        m_unreadableStoredBytes = *stored;
        m_unreadableListKey = keyForUnreadableList(m_defaults, *stored);
    }
    m_rules = {GestureRule::recommendedDefault()};
}

void RuleStore::setRules(const QList<GestureRule>& rules)
{
    m_rules = rules;
    emit rulesChanged(m_rules);
    save();
}

QUuid RuleStore::addRule()
{
    const GestureRule rule;
    QList<GestureRule> rules = m_rules;
    rules.append(rule);
    setRules(rules);
    return rule.id;
}

void RuleStore::deleteRules(const QSet<QUuid>& ids)
{
    QList<GestureRule> rules = m_rules;
    rules.removeIf([&ids](const GestureRule& rule) { return ids.contains(rule.id); });
    setRules(rules);
}

void RuleStore::moveRules(const QSet<int>& fromOffsets, int toOffset)
{
    const qsizetype count = m_rules.size();
    if (fromOffsets.isEmpty())
        return;
    const bool offsetsValid = std::all_of(fromOffsets.begin(), fromOffsets.end(),
                                          [count](int offset) { return offset >= 0 && offset < count; });
    if (!offsetsValid || toOffset < 0 || toOffset > count)
        return;

    // The moved rules keep their relative order, as the remaining ones do.
    QList<GestureRule> moved;
    QList<GestureRule> remaining;
    for (qsizetype i = 0; i < count; ++i) {
        if (fromOffsets.contains(static_cast<int>(i)))
            moved.append(m_rules[i]);
        else
            remaining.append(m_rules[i]);
    }
    const auto movedBelowDestination =
        std::count_if(fromOffsets.begin(), fromOffsets.end(), [toOffset](int offset) { return offset < toOffset; });
    const qsizetype insertionPoint = toOffset - movedBelowDestination;
    for (qsizetype i = 0; i < moved.size(); ++i)
        remaining.insert(insertionPoint + i, moved[i]);

    if (remaining != m_rules)
        setRules(remaining);
}

bool RuleStore::canEnableAllRules() const
{
    return std::any_of(m_rules.begin(), m_rules.end(),
                       [](const GestureRule& rule) { return !rule.isEnabled && rule.isReady(); });
}

RuleEnablementResult RuleStore::enableAllRules()
{
    if (!canEnableAllRules())
        return RuleEnablementResult::unchanged;
    QList<GestureRule> rules = m_rules;
    for (GestureRule& rule : rules) {
        if (rule.isReady())
            rule.isEnabled = true;
    }
    setRules(rules);
    return RuleEnablementResult::changed;
}

void RuleStore::disableAllRules()
{
    if (std::none_of(m_rules.begin(), m_rules.end(), [](const GestureRule& rule) { return rule.isEnabled; }))
        return;
    QList<GestureRule> rules = m_rules;
    for (GestureRule& rule : rules)
        rule.isEnabled = false;
    setRules(rules);
}

RuleEnablementResult RuleStore::setRuleEnabled(const QUuid& id, bool enabled)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || m_rules[index].isEnabled == enabled)
        return RuleEnablementResult::unchanged;
    if (enabled && !m_rules[index].isReady())
        return RuleEnablementResult::ruleNotReady;
    QList<GestureRule> rules = m_rules;
    rules[index].isEnabled = enabled;
    setRules(rules);
    return RuleEnablementResult::changed;
}

std::optional<BindingProxy> RuleStore::binding(const QUuid& id)
{
    if (indexOf(id) < 0)
        return std::nullopt;
    const QPointer<RuleStore> store(this);
    BindingProxy proxy;
    proxy.get = [store, id] {
        if (store) {
            const qsizetype index = store->indexOf(id);
            if (index >= 0)
                return store->m_rules[index];
        }
        return GestureRule::recommendedDefault();
    };
    proxy.set = [store, id](const GestureRule& edited) {
        if (!store)
            return;
        const qsizetype index = store->indexOf(id);
        if (index < 0)
            return;
        QList<GestureRule> rules = store->m_rules;
        rules[index] = edited;
        // An edit that leaves the rule incomplete switches it off.
        if (edited.isEnabled && !edited.isReady())
            rules[index].isEnabled = false;
        store->setRules(rules);
    };
    return proxy;
}

void RuleStore::save()
{
    if (m_unreadableStoredBytes) {
        m_defaults.setData(*m_unreadableListKey, *m_unreadableStoredBytes);
        m_unreadableStoredBytes.reset();
    }
    m_defaults.setData(QString::fromLatin1(storageKey), encodeRuleList(m_rules, m_unreadableRules));
}

qsizetype RuleStore::indexOf(const QUuid& id) const
{
    const auto it = std::find_if(m_rules.begin(), m_rules.end(), [&id](const GestureRule& rule) { return rule.id == id; });
    return it == m_rules.end() ? -1 : std::distance(m_rules.begin(), it);
}

QList<GestureRule> RuleStore::disablingUnacknowledgedShellRules(QList<GestureRule> rules)
{
    for (GestureRule& rule : rules) {
        if (rule.isEnabled && rule.action.kind == ActionKind::shellCommand && !rule.action.isShellCommandAcknowledged())
            rule.isEnabled = false;
    }
    return rules;
}

} // namespace korvanta
