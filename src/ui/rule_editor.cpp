#include "ui/rule_editor.h"

#include "actions/action_cue_settings.h"
#include "model/gesture_conflict_checker.h"
#include "model/rule_store.h"
#include "model/shell_command_settings.h"
#include "model/to_qstring.h"
#include "platform/defaults/user_defaults.h"
#include "ui/app_theme.h"
#include "ui/editor_form_section.h"
#include "ui/rule_edits.h"
#include "ui/rule_editor_action_section.h"
#include "ui/rule_editor_gesture_section.h"
#include "ui/rule_editor_header.h"
#include "ui/text_fields.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvanta {

RuleEditor::RuleEditor(RuleStore& store, BindingProxy rule, UserDefaults& defaults, ActionEnvironment actions,
    QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_rule(std::move(rule))
    , m_defaults(defaults)
    , m_header(new RuleEditorHeader(store, m_rule, this))
    , m_form(new QScrollArea(this))
    , m_name(new QLineEdit)
    , m_gesture(new RuleEditorGestureSection(m_rule))
    , m_action(new RuleEditorActionSection(m_rule, std::move(actions)))
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    page->addWidget(divider);

    // Only the form scrolls; the canvas shows through it.
    m_form->setFrameShape(QFrame::NoFrame);
    m_form->setWidgetResizable(true);
    m_form->viewport()->setAutoFillBackground(false);
    page->addWidget(m_form, 1);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(20, 20, 20, 20);
    auto* column = new QWidget(content);
    column->setMaximumWidth(maximumFormWidth);
    auto* sections = new QVBoxLayout(column);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(22);

    auto* details = new EditorFormSection(QStringLiteral("Details"), QStringLiteral("Name and identify this automation."),
        QStringLiteral("slider.horizontal.3"), column);
    m_name->setMinimumWidth(220);
    details->box()->addLabeledRow(QStringLiteral("Name"), m_name);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        GestureRule edited = m_rule.get();
        edited.name = text;
        m_rule.set(edited);
    });
    sections->addWidget(details);
    m_gesture->setParent(column);
    sections->addWidget(m_gesture);
    m_action->setParent(column);
    sections->addWidget(m_action);
    sections->addStretch(1);

    centring->addStretch(0);
    centring->addWidget(column, 1);
    centring->addStretch(0);
    m_form->setWidget(content);

    connect(&store, &RuleStore::rulesChanged, this, &RuleEditor::refresh);
    const QString cueKey = QString::fromLatin1(ActionCueSettings::enabledKey);
    const QString shellKey = toQString(ShellCommandSettings::enabledKey);
    connect(&defaults.notifier(), &UserDefaultsNotifier::valueChanged, this, [this, cueKey, shellKey](const QString& key) {
        if (key == cueKey || key == shellKey)
            refresh();
    });
    refresh();
}

QString RuleEditor::navigationTitle() const
{
    return m_navigationTitle;
}

void RuleEditor::changeEvent(QEvent* event)
{
    // The signal colours of the notices have a variant for each appearance.
    if (event->type() == QEvent::PaletteChange)
        refresh();
    QWidget::changeEvent(event);
}

void RuleEditor::refresh()
{
    const GestureRule rule = m_rule.get();
    const bool hasConflict = GestureConflictChecker::conflictingRuleIDs(m_store.rules()).contains(rule.id);
    const bool cueEnabled = ActionCueSettings::isEnabled(m_defaults);
    const bool shellEnabled = ShellCommandSettings::isEnabled(m_defaults);

    const QString title = RuleEdits::displayName(rule);
    if (title != m_navigationTitle) {
        m_navigationTitle = title;
        setWindowTitle(title);
        emit navigationTitleChanged(title);
    }
    m_header->refresh();
    showText(m_name, rule.name);
    m_gesture->refresh(hasConflict);
    m_action->refresh(cueEnabled, shellEnabled);
}

} // namespace korvanta
