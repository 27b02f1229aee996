#pragma once

#include "ui/action_binding.h"

#include <QObject>

class QLineEdit;
class QWidget;

namespace korvanta {

class ApplicationActionEditor;
class FileActionEditor;
class GroupedFormBox;
class InlineNotice;
class KeyboardShortcutEditor;
class ShellCommandEditor;

// The parameters of a rule's action, by its kind: the shortcut's keys, a web
// address, a path, an application with its arguments, a shell command, or
// a notice explaining a kind that takes none. Its rows join the enclosing
// form section's; every change is written at once through the binding.
class ActionEditor final : public QObject {
    Q_OBJECT

public:
    // Adds the rows of every kind to `box`; refresh() shows those of the
    // action's kind.
    ActionEditor(ActionBinding action, GroupedFormBox* box, QObject* parent = nullptr);

    void refresh(bool shellCommandsEnabled);

    KeyboardShortcutEditor* keyboardShortcut() const { return m_shortcut; }
    QLineEdit* webAddressField() const { return m_webAddress; }
    // Under the web address, while what is typed would open nothing.
    InlineNotice* webAddressNotice() const { return m_webAddressNotice; }
    FileActionEditor* file() const { return m_file; }
    ApplicationActionEditor* application() const { return m_application; }
    ShellCommandEditor* shellCommand() const { return m_shell; }
    // The notice of a kind without parameters.
    InlineNotice* notice() const { return m_notice; }

private:
    void refreshWebAddressNotice(bool isWebAddress, const QString& value);

    ActionBinding m_action;
    KeyboardShortcutEditor* m_shortcut;
    QLineEdit* m_webAddress;
    QWidget* m_webAddressRow = nullptr;
    InlineNotice* m_webAddressNotice;
    FileActionEditor* m_file;
    ApplicationActionEditor* m_application;
    ShellCommandEditor* m_shell;
    InlineNotice* m_notice;
};

} // namespace korvanta
