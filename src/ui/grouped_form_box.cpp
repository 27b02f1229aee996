#include "ui/grouped_form_box.h"

#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace korvanta {

GroupedFormBox::GroupedFormBox(QWidget* parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(1);
}

void GroupedFormBox::addRow(QWidget* row)
{
    row->setParent(this);
    row->setContentsMargins(rowHorizontalPadding, rowVerticalPadding, rowHorizontalPadding, rowVerticalPadding);
    m_rows->addWidget(row);
}

QWidget* GroupedFormBox::addPaddedRow(QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    addRow(row);
    return row;
}

QWidget* GroupedFormBox::addLabeledRow(const QString& text, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text, row);
    label->setBuddy(control);
    layout->addWidget(label);
    layout->addStretch(1);
    layout->addWidget(control);
    control->setAccessibleName(text);
    addRow(row);
    return row;
}

void GroupedFormBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::border(palette()), 1));
    painter.setBrush(AppTheme::surface(palette()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.setPen(QPen(AppTheme::separator(palette()), 1));

    bool first = true;
    for (int index = 0; index < m_rows->count(); ++index) {
        QWidget* row = m_rows->itemAt(index)->widget();
        if (!row || row->isHidden())
            continue;
        if (!first) {
            const qreal y = row->geometry().top() - 0.5;
            painter.drawLine(QPointF(rowHorizontalPadding, y), QPointF(width() - rowHorizontalPadding, y));
        }
        first = false;
    }
}

} // namespace korvanta
