#pragma once

#include "ui/action_binding.h"

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace korvanta {

class GroupedFormBox;
class InlineNotice;
class LabelWithSymbol;

// The editor of a shell-command action. A command that has not been
// acknowledged is kept as a draft of the editor's own and stored only when
// the user confirms it, together with the acknowledgement; an acknowledged
// command is stored at every keystroke. While shell commands are switched
// off in Settings the command can be read but not edited.
class ShellCommandEditor final : public QObject {
    Q_OBJECT

public:
    enum class State { locked, drafting, acknowledged };

    // Adds its three rows to `box`.
    ShellCommandEditor(ActionBinding action, GroupedFormBox* box, QObject* parent = nullptr);

    // Coming on screen fills the draft from the stored command.
    void setVisible(bool visible);
    void refresh(bool shellCommandsEnabled);

    State state() const { return m_state; }
    const QString& draft() const { return m_draft; }

    // Stores the draft exactly as typed, then the acknowledgement: two writes.
    void saveShellCommand();

    QPlainTextEdit* commandField() const { return m_field; }
    InlineNotice* permissionsNotice() const { return m_permissions; }
    InlineNotice* disabledNotice() const { return m_disabled; }
    QPushButton* saveButton() const { return m_save; }
    LabelWithSymbol* acknowledgedLabel() const { return m_acknowledged; }

    static constexpr int minimumLines = 2;
    static constexpr int maximumLines = 5;

private:
    void loadShellCommandDraft();
    void typed();
    void fitHeight();

    ActionBinding m_action;
    QString m_draft;
    State m_state = State::drafting;
    bool m_onScreen = false;
    bool m_showing = false;
    QPlainTextEdit* m_field;
    QWidget* m_fieldRow = nullptr;
    InlineNotice* m_permissions;
    InlineNotice* m_disabled;
    QWidget* m_saveRow;
    QPushButton* m_save;
    LabelWithSymbol* m_acknowledged;
};

} // namespace korvanta
