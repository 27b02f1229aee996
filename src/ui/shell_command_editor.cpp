#include "ui/shell_command_editor.h"

#include "actions/action_executor.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/grouped_form_box.h"
#include "ui/inline_notice.h"
#include "ui/label_with_symbol.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace korvanta {

namespace {

QFont commandFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(AppTheme::font(TextStyle::body).pointSizeF());
    return font;
}

} // namespace

ShellCommandEditor::ShellCommandEditor(ActionBinding action, GroupedFormBox* box, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
    , m_field(new QPlainTextEdit)
    , m_permissions(new InlineNotice(QStringLiteral("Runs with your permissions"),
          QStringLiteral("Korvanta runs this exact command through %1 -lc with your user permissions. It "
                         "can modify or delete files, launch programs, and communicate over the network. Review the "
                         "command carefully and use only commands you trust.")
              .arg(ActionExecutor::shellProgram()),
          QStringLiteral("exclamationmark.triangle.fill"), AppTheme::orange(box->palette())))
    , m_disabled(new InlineNotice(QStringLiteral("Shell commands are disabled"),
          QStringLiteral("This saved command cannot run. Review the risks and explicitly enable shell-command actions "
                         "in Settings before editing or using it."),
          QStringLiteral("lock.fill"), AppTheme::red(box->palette())))
    , m_saveRow(new QWidget)
    , m_save(new QPushButton(QStringLiteral("I Understand — Save Command"), m_saveRow))
    , m_acknowledged(new LabelWithSymbol(QStringLiteral("checkmark.shield.fill"),
          QStringLiteral("Safety warning acknowledged"), TextStyle::caption1))
{
    m_field->setPlaceholderText(QStringLiteral("Shell command"));
    m_field->setAccessibleName(QStringLiteral("Shell command"));
    m_field->setFont(commandFont());
    m_field->setTabChangesFocus(true);
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitHeight();
    m_fieldRow = box->addPaddedRow(m_field);
    box->addRow(m_permissions);
    box->addRow(m_disabled);

    auto* saveRow = new QHBoxLayout(m_saveRow);
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveRow->addStretch(1);
    ButtonStyle::setProminent(*m_save);
    saveRow->addWidget(m_save);
    box->addRow(m_saveRow);
    box->addRow(m_acknowledged);

    connect(m_field, &QPlainTextEdit::textChanged, this, &ShellCommandEditor::typed);
    connect(m_save, &QPushButton::clicked, this, &ShellCommandEditor::saveShellCommand);
}

void ShellCommandEditor::setVisible(bool visible)
{
    if (visible && !m_onScreen)
        loadShellCommandDraft();
    m_onScreen = visible;
    m_fieldRow->setVisible(visible);
    m_permissions->setVisible(visible);
    if (!visible) {
        m_disabled->hide();
        m_saveRow->hide();
        m_acknowledged->hide();
    }
}

void ShellCommandEditor::refresh(bool shellCommandsEnabled)
{
    const GestureAction action = m_action.get();
    const bool acknowledged = action.isShellCommandAcknowledged();
    m_state = !shellCommandsEnabled ? State::locked : acknowledged ? State::acknowledged : State::drafting;

    const QString shown = acknowledged ? action.value : m_draft;
    if (m_field->toPlainText() != shown) {
        m_showing = true;
        m_field->setPlainText(shown);
        m_showing = false;
    }
    m_field->setEnabled(m_state != State::locked);
    fitHeight();

    m_permissions->setContent(m_permissions->title(), m_permissions->detail(), m_permissions->systemImage(),
        AppTheme::orange(m_permissions->palette()));
    m_disabled->setContent(m_disabled->title(), m_disabled->detail(), m_disabled->systemImage(),
        AppTheme::red(m_disabled->palette()));
    if (!m_onScreen)
        return;
    m_disabled->setVisible(m_state == State::locked);
    m_saveRow->setVisible(m_state == State::drafting);
    m_save->setEnabled(!m_draft.trimmed().isEmpty());
    m_acknowledged->setVisible(m_state == State::acknowledged);
}

void ShellCommandEditor::loadShellCommandDraft()
{
    const GestureAction action = m_action.get();
    if (!action.isShellCommandAcknowledged())
        m_draft = action.value;
}

void ShellCommandEditor::typed()
{
    if (m_showing)
        return;
    fitHeight();
    const QString text = m_field->toPlainText();
    if (m_state == State::acknowledged) {
        m_action.setValue(text);
        return;
    }
    // Nothing is stored while the command waits for the user's confirmation.
    m_draft = text;
    m_save->setEnabled(!m_draft.trimmed().isEmpty());
}

void ShellCommandEditor::saveShellCommand()
{
    m_action.setValue(m_draft);
    GestureAction edited = m_action.get();
    edited.shellCommandAcknowledged = true;
    m_action.set(edited);
}

void ShellCommandEditor::fitHeight()
{
    // The field grows with its lines, from two up to five, then scrolls.
    int lines = 0;
    for (QTextBlock block = m_field->document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = qBound(minimumLines, lines, maximumLines);
    const QFontMetrics metrics(m_field->font());
    const int frame = 2 * (m_field->frameWidth() + int(m_field->document()->documentMargin()));
    m_field->setFixedHeight(lines * metrics.lineSpacing() + frame + 2);
}

} // namespace korvanta
