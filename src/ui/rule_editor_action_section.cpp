#include "ui/rule_editor_action_section.h"

#include "model/to_qstring.h"
#include "ui/action_editor.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/label_with_symbol.h"
#include "ui/rule_edits.h"
#include "ui/styled_label.h"
#include "ui/text_fields.h"
#include "ui/toggle_switch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvanta {

RuleEditorActionSection::RuleEditorActionSection(BindingProxy rule, ActionEnvironment actions, QWidget* parent)
    : EditorFormSection(QStringLiteral("Action"), QStringLiteral("Define what Korvanta should perform."),
          QStringLiteral("bolt.fill"), parent)
    , m_rule(std::move(rule))
    , m_actions(std::move(actions))
    , m_kind(new QComboBox)
    , m_cue(new ToggleSwitch)
    , m_message(new QLineEdit)
    , m_cuesOff(new LabelWithSymbol(QStringLiteral("info.circle"),
          QStringLiteral("Action cues are globally turned off in Settings."), TextStyle::caption1))
    , m_testRow(new QWidget)
    , m_test(new QPushButton(QStringLiteral("Test Action"), m_testRow))
{
    GroupedFormBox* rows = box();
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rows->addLabeledRow(QStringLiteral("Perform"), m_kind);
    connect(m_kind, &QComboBox::activated, this, &RuleEditorActionSection::chooseKind);

    m_editor = new ActionEditor(ActionBinding::of(m_rule), rows, this);

    rows->addLabeledRow(QStringLiteral("Show visual cue for this gesture"), m_cue);
    connect(m_cue, &ToggleSwitch::clicked, this, [this](bool on) {
        GestureRule edited = m_rule.get();
        edited.showsActionCue = on;
        m_rule.set(edited);
    });

    m_message->setMinimumWidth(220);
    rows->addLabeledRow(QStringLiteral("Visual Cue Message"), m_message);
    connect(m_message, &QLineEdit::textEdited, this, [this](const QString& text) {
        GestureRule edited = m_rule.get();
        // An emptied field holds no text rather than an empty one.
        edited.action.customCueLabel = text.isEmpty() ? std::nullopt : std::optional(text);
        m_rule.set(edited);
    });
    rows->addRow(new StyledLabel(QStringLiteral("Optional. Leave blank to use the rule’s name."), TextStyle::caption1,
        {}, TextColour::secondary));
    rows->addRow(m_cuesOff);

    auto* testRow = new QHBoxLayout(m_testRow);
    testRow->setContentsMargins(0, 0, 0, 0);
    testRow->addStretch(1);
    ButtonStyle::setSymbol(*m_test, QStringLiteral("play.fill"));
    ButtonStyle::setControlSize(*m_test, ButtonStyle::ControlSize::large);
    testRow->addWidget(m_test);
    rows->addRow(m_testRow);
    connect(m_test, &QPushButton::clicked, this, &RuleEditorActionSection::testAction);
}

void RuleEditorActionSection::refresh(bool actionCueEnabled, bool shellCommandsEnabled)
{
    const GestureRule rule = m_rule.get();
    const std::vector<ActionKind> offered = RuleEdits::availableActionKinds(rule, shellCommandsEnabled);
    if (offered != m_offered) {
        m_offered = offered;
        m_kind->clear();
        for (const ActionKind kind : m_offered)
            m_kind->addItem(toQString(title(kind)));
    }
    const auto shown = std::find(m_offered.begin(), m_offered.end(), rule.action.kind);
    m_kind->setCurrentIndex(shown == m_offered.end() ? -1 : int(shown - m_offered.begin()));

    m_editor->refresh(shellCommandsEnabled);

    m_cue->setChecked(rule.shouldShowActionCue());
    showText(m_message, rule.action.customCueLabel.value_or(QString()));
    m_message->setPlaceholderText(rule.name.isEmpty() ? QStringLiteral("Optional") : rule.name);
    m_cuesOff->setVisible(!actionCueEnabled);

    m_test->setEnabled(rule.action.isConfigured()
        && !(rule.action.kind == ActionKind::shellCommand && !shellCommandsEnabled));
    box()->update();
}

void RuleEditorActionSection::chooseKind(int index)
{
    if (index < 0 || index >= int(m_offered.size()))
        return;
    GestureRule edited = m_rule.get();
    // Choosing the kind already chosen writes nothing.
    if (edited.action.kind == m_offered[index])
        return;
    edited.action = RuleEdits::changingActionKind(edited.action, m_offered[index]);
    m_rule.set(edited);
}

void RuleEditorActionSection::testAction()
{
    const GestureRule rule = m_rule.get();
    const int steps = rule.action.kind == ActionKind::adjustVolume ? 1 : 0;
    ActionExecutor::execute(m_actions, rule.action, steps, rule.shouldShowActionCue(), rule.resolvedVisualCueMessage());
}

} // namespace korvanta
