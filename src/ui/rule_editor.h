#pragma once

#include "actions/action_executor.h"
#include "model/binding_proxy.h"

#include <QWidget>

class QLineEdit;
class QScrollArea;

namespace korvanta {

class EditorFormSection;
class RuleEditorActionSection;
class RuleEditorGestureSection;
class RuleEditorHeader;
class RuleStore;
class UserDefaults;

// The page of the one rule selected in the sidebar: its header band over a
// form of three sections (details, gesture, action). There is no Save or
// Cancel: every control writes the whole rule back through its binding at
// once, and the store saves it. The page keeps no copy of the rule; it
// shows the store's rule anew after every change of the rule list and of the
// action cue and shell-command settings. Main thread.
class RuleEditor final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString navigationTitle READ navigationTitle NOTIFY navigationTitleChanged)

public:
    // `rule` is the store's binding of the rule to edit; `defaults` holds the
    // action cue and shell-command switches; `actions` runs Test Action.
    RuleEditor(RuleStore& store, BindingProxy rule, UserDefaults& defaults, ActionEnvironment actions,
        QWidget* parent = nullptr);

    // The rule's name, or "Untitled gesture" when it has none.
    QString navigationTitle() const;

    RuleEditorHeader* header() const { return m_header; }
    QLineEdit* nameField() const { return m_name; }
    RuleEditorGestureSection* gestureSection() const { return m_gesture; }
    RuleEditorActionSection* actionSection() const { return m_action; }
    QScrollArea* form() const { return m_form; }

    static constexpr int maximumFormWidth = 780; // points

signals:
    void navigationTitleChanged(const QString& title);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    RuleStore& m_store;
    BindingProxy m_rule;
    UserDefaults& m_defaults;
    QString m_navigationTitle;
    RuleEditorHeader* m_header;
    QScrollArea* m_form;
    QLineEdit* m_name;
    RuleEditorGestureSection* m_gesture;
    RuleEditorActionSection* m_action;
};

} // namespace korvanta
