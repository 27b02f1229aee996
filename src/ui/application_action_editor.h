#pragma once

#include "ui/action_binding.h"

#include <QList>
#include <QObject>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace korvanta {

class GroupedFormBox;
class PathChooserRow;

// The editor of an action that launches an application: the application's
// path, typed or chosen, and its launch arguments, one field a argument.
class ApplicationActionEditor final : public QObject {
    Q_OBJECT

public:
    // Adds its two rows to `box`.
    ApplicationActionEditor(ActionBinding action, GroupedFormBox* box, QObject* parent = nullptr);

    void setVisible(bool visible);
    void refresh();

    // Runs the chooser and writes the chosen path; the arguments stay.
    void chooseApplication();
    void addApplicationArgument();
    // Out of range does nothing; removing the last stores no list at all.
    void removeApplicationArgument(int index);
    // Out of range does nothing; an empty text is kept as an empty entry.
    void setApplicationArgument(int index, const QString& text);
    // The argument at the index, empty when out of range.
    QString applicationArgument(int index) const;

    QLineEdit* pathField() const { return m_path; }
    QPushButton* chooseButton() const { return m_choose; }
    QPushButton* addArgumentButton() const { return m_add; }
    QList<QLineEdit*> argumentFields() const;
    QList<QToolButton*> removeButtons() const;

private:
    void rebuildArguments(int count);

    ActionBinding m_action;
    PathChooserRow* m_pathRow;
    QWidget* m_argumentsRow;
    QLineEdit* m_path;
    QPushButton* m_choose;
    QPushButton* m_add;
    QVBoxLayout* m_argumentRows;
    QList<QWidget*> m_rows;
};

} // namespace korvanta
