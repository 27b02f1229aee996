#include "ui/file_action_editor.h"

#include "ui/grouped_form_box.h"
#include "ui/open_panels.h"
#include "ui/path_chooser_row.h"
#include "ui/styled_label.h"
#include "ui/text_fields.h"

#include <QLineEdit>
#include <QPushButton>

namespace korvanta {

FileActionEditor::FileActionEditor(ActionBinding action, GroupedFormBox* box, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
    , m_pathRow(new PathChooserRow(QStringLiteral("~/Documents or /path/to/file"), QStringLiteral("Path")))
    , m_captionRow(new StyledLabel(
          QStringLiteral("Folders open in the file manager; files open in their default application."),
          TextStyle::caption1, {}, TextColour::secondary))
    , m_path(m_pathRow->field())
    , m_choose(m_pathRow->chooseButton())
{
    box->addRow(m_pathRow);
    box->addRow(m_captionRow);

    connect(m_path, &QLineEdit::textEdited, this, [this](const QString& text) { m_action.setValue(text); });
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
    m_action.setValue(*path);
}

} // namespace korvanta
