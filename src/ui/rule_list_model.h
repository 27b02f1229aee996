#pragma once

#include "ui/rule_row.h"

#include <QAbstractListModel>
#include <QSet>
#include <QUuid>

namespace korvanta {

class RuleStore;

// The rules of the sidebar's Gestures section, one row per rule of the store
// in list order, each with whether it clashes with another enabled rule. It
// follows every change of the store and changes the store only by the drag
// that reorders rows. Main thread.
class RuleListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        ruleIDRole = Qt::UserRole + 1,
        // The row's `RuleRow`.
        ruleRowRole,
    };

    // The drag's data between the list and itself: the dragged row offsets.
    static constexpr const char* rowOffsetsMimeType = "application/x-korvanta-rule-offsets";
    static constexpr const char* help = "Drag to reorder. The first matching enabled rule runs.";

    explicit RuleListModel(RuleStore& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    RuleRow ruleRow(int row) const;
    // The row of the first rule with `id`; -1 when there is none.
    int rowOf(const QUuid& id) const;

    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Moves the dragged rules before the row dropped on (after the last row
    // when dropped below it) through the store; returns false so that the
    // view removes nothing itself.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    void reload();

    RuleStore& m_store;
    QSet<QUuid> m_conflictingRuleIDs;
};

} // namespace korvanta
