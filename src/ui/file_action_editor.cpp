#include "ui/file_action_editor.h"

#include "ui/button_style.h"
#include "ui/grouped_form_box.h"
#include "ui/open_panels.h"
#include "ui/styled_label.h"
#include "ui/text_fields.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvanta {

FileActionEditor::FileActionEditor(ActionBinding action, GroupedFormBox* box, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
    , m_pathRow(new QWidget)
    , m_captionRow(new StyledLabel(QStringLiteral("Folders open in Finder; files open in their default application."),
          TextStyle::caption1, {}, TextColour::secondary))
    , m_path(new QLineEdit(m_pathRow))
    , m_choose(new QPushButton(QStringLiteral("Choose…"), m_pathRow))
{
    auto* row = new QHBoxLayout(m_pathRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_path->setPlaceholderText(QStringLiteral("~/Documents or /path/to/file"));
    m_path->setAccessibleName(QStringLiteral("Path"));
    ButtonStyle::setSymbol(*m_choose, QStringLiteral("folder"));
    row->addWidget(m_path, 1);
    row->addWidget(m_choose);
    box->addRow(m_pathRow);
    box->addRow(m_captionRow);

    connect(m_path, &QLineEdit::textEdited, this, [this](const QString& text) {
        GestureAction edited = m_action.get();
        edited.value = text;
        m_action.set(edited);
    });
    connect(m_choose, &QPushButton::clicked, this, &FileActionEditor::chooseFileOrFolder);
}

void FileActionEditor::setVisible(bool visible)
{
    m_pathRow->setVisible(visible);
    m_captionRow->setVisible(visible);
}

void FileActionEditor::refresh()
{
    showText(m_path, m_action.get().value);
}

void FileActionEditor::chooseFileOrFolder()
{
    const std::optional<QString> path = OpenPanel::chooseFileOrFolder(m_choose->window());
    if (!path)
        return;
    GestureAction edited = m_action.get();
    edited.value = *path;
    m_action.set(edited);
}

} // namespace korvanta
