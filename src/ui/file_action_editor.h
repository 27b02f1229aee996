#pragma once

#include "ui/action_binding.h"

#include <QObject>

class QLineEdit;
class QPushButton;
class QWidget;

namespace korvanta {

class GroupedFormBox;
class PathChooserRow;

// The editor of an action that opens a file or folder: its path as typed,
// or as chosen in a file chooser.
class FileActionEditor final : public QObject {
    Q_OBJECT

public:
    // Adds its two rows to `box`.
    FileActionEditor(ActionBinding action, GroupedFormBox* box, QObject* parent = nullptr);

    void setVisible(bool visible);
    void refresh();

    // Runs the chooser and writes the chosen path; a cancel writes nothing.
    void chooseFileOrFolder();

    QLineEdit* pathField() const { return m_path; }
    QPushButton* chooseButton() const { return m_choose; }

private:
    ActionBinding m_action;
    PathChooserRow* m_pathRow;
    QWidget* m_captionRow;
    QLineEdit* m_path;
    QPushButton* m_choose;
};

} // namespace korvanta
