#include "ui/settings_section.h"

#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvanta {

SettingsSection::SettingsSection(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
    , m_box(new GroupedFormBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    AppTheme::setTextStyle(m_title, TextStyle::headline);
    m_title->setContentsMargins(rowHorizontalPadding, 0, 0, 0);
    m_title->setAccessibleName(title);
    layout->addWidget(m_title);
    layout->addWidget(m_box);
}

void SettingsSection::layOutLabel(QWidget* row, QWidget* symbol, QLabel* text)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
}

} // namespace korvanta
