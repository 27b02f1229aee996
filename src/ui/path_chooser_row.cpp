#include "ui/path_chooser_row.h"

#include "ui/button_style.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvanta {

PathChooserRow::PathChooserRow(const QString& placeholder, const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_choose(new QPushButton(QStringLiteral("Choose…"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(accessibleName);
    ButtonStyle::setSymbol(*m_choose, QStringLiteral("folder"));
    layout->addWidget(m_field, 1);
    layout->addWidget(m_choose);
}

} // namespace korvanta
