#include "ui/rule_list_model.h"

#include "model/gesture_conflict_checker.h"
#include "model/rule_store.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

namespace korvanta {

RuleListModel::RuleListModel(RuleStore& store, QObject* parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_conflictingRuleIDs(GestureConflictChecker::conflictingRuleIDs(store.rules()))
{
    connect(&store, &RuleStore::rulesChanged, this, &RuleListModel::reload);
}

void RuleListModel::reload()
{
    beginResetModel();
    m_conflictingRuleIDs = GestureConflictChecker::conflictingRuleIDs(m_store.rules());
    endResetModel();
}

int RuleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_store.rules().size());
}

RuleRow RuleListModel::ruleRow(int row) const
{
    const GestureRule& rule = m_store.rules().at(row);
    return RuleRow{rule, m_conflictingRuleIDs.contains(rule.id)};
}

int RuleListModel::rowOf(const QUuid& id) const
{
    const auto& rules = m_store.rules();
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const GestureRule& rule) { return rule.id == id; });
    return found == rules.end() ? -1 : int(found - rules.begin());
}

QVariant RuleListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RuleRow row = ruleRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return RuleRow::displayName(row.rule);
    case Qt::AccessibleTextRole:
        return row.accessibilityLabel();
    case Qt::ToolTipRole:
        return QString::fromLatin1(help);
    case ruleIDRole:
        return row.rule.id;
    case ruleRowRole:
        return QVariant::fromValue(row);
    default:
        return {};
    }
}

Qt::ItemFlags RuleListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList RuleListModel::mimeTypes() const
{
    return {QString::fromLatin1(rowOffsetsMimeType)};
}

QMimeData* RuleListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<int> offsets;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && !offsets.contains(index.row()))
            offsets.append(index.row());
    }
    QByteArray encoded;
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    stream << offsets;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(rowOffsetsMimeType), encoded);
    return data;
}

bool RuleListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (action != Qt::MoveAction || !data || !data->hasFormat(QString::fromLatin1(rowOffsetsMimeType)))
        return false;
    QList<int> offsets;
    QDataStream stream(data->data(QString::fromLatin1(rowOffsetsMimeType)));
    stream >> offsets;
    if (stream.status() != QDataStream::Ok || offsets.isEmpty())
        return false;
    // Dropped onto a row lands before it; below the last row, at the end.
    const int destination = row >= 0 ? row : (parent.isValid() ? parent.row() : rowCount());
    // The store ignores offsets out of range, so a stale drag changes nothing.
    m_store.moveRules(QSet<int>(offsets.begin(), offsets.end()), destination);
    return false;
}

} // namespace korvanta
