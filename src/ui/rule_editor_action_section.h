#pragma once

#include "actions/action_executor.h"
#include "model/binding_proxy.h"
#include "ui/editor_form_section.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace korvanta {

class ActionEditor;
class LabelWithSymbol;
class StyledLabel;
class ToggleSwitch;

// The rule editor's Action section: the kinds of action that fit the rule's
// gesture, the editor of the chosen kind's parameters, the rule's action cue
// and a button that runs the action at once, without a gesture.
class RuleEditorActionSection final : public EditorFormSection {
    Q_OBJECT

public:
    RuleEditorActionSection(BindingProxy rule, ActionEnvironment actions, QWidget* parent = nullptr);

    void refresh(bool actionCueEnabled, bool shellCommandsEnabled);

    // Runs the rule's action as a gesture would, whether or not the rule is
    // enabled; one step louder for a volume action.
    void testAction();

    QComboBox* kindPicker() const { return m_kind; }
    // The kinds the picker offers, in its order.
    const std::vector<ActionKind>& offeredKinds() const { return m_offered; }
    ActionEditor* actionEditor() const { return m_editor; }
    ToggleSwitch* cueSwitch() const { return m_cue; }
    QLineEdit* cueMessageField() const { return m_message; }
    LabelWithSymbol* cuesOffNote() const { return m_cuesOff; }
    QPushButton* testButton() const { return m_test; }

private:
    void chooseKind(int index);

    BindingProxy m_rule;
    ActionEnvironment m_actions;
    std::vector<ActionKind> m_offered;
    QComboBox* m_kind;
    ActionEditor* m_editor = nullptr;
    ToggleSwitch* m_cue;
    QLineEdit* m_message;
    LabelWithSymbol* m_cuesOff;
    QWidget* m_testRow;
    QPushButton* m_test;
};

} // namespace korvanta
