#include "ui/rule_row_delegate.h"

#include "ui/rule_list_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace korvanta {

void RuleRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto row = index.data(RuleListModel::ruleRowRole).value<RuleRow>();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool active = option.state.testFlag(QStyle::State_Active);
    row.paint(*painter, option.rect, option.palette, selected, active);
}

QSize RuleRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), RuleRow::height()};
}

bool RuleRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        const auto row = index.data(RuleListModel::ruleRowRole).value<RuleRow>();
        const QString help = RuleRow::markerRect(option.rect).contains(event->pos()) && !row.markerHelp().isEmpty()
            ? row.markerHelp()
            : index.data(Qt::ToolTipRole).toString();
        QToolTip::showText(event->globalPos(), help, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace korvanta
