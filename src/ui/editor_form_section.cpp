#include "ui/editor_form_section.h"

#include "ui/editor_section_header.h"

#include <QVBoxLayout>

namespace korvanta {

EditorFormSection::EditorFormSection(const QString& title, const QString& subtitle, const QString& systemImage,
    QWidget* parent)
    : QWidget(parent)
    , m_header(new EditorSectionHeader(title, subtitle, systemImage, this))
    , m_box(new GroupedFormBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_header->setContentsMargins(GroupedFormBox::rowHorizontalPadding, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_box);
}

} // namespace korvanta
