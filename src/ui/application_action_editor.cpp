#include "ui/application_action_editor.h"

#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/grouped_form_box.h"
#include "ui/open_panels.h"
#include "ui/path_chooser_row.h"
#include "ui/styled_label.h"
#include "ui/text_fields.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvanta {

namespace {

QStringList argumentsOf(const GestureAction& action)
{
    return action.applicationArguments.value_or(QStringList());
}

} // namespace

ApplicationActionEditor::ApplicationActionEditor(ActionBinding action, GroupedFormBox* box, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
    , m_pathRow(
          new PathChooserRow(QStringLiteral("/usr/share/applications/app.desktop"), QStringLiteral("Application")))
    , m_argumentsRow(new QWidget)
    , m_path(m_pathRow->field())
    , m_choose(m_pathRow->chooseButton())
    , m_add(new QPushButton(QStringLiteral("Add Argument"), m_argumentsRow))
    , m_argumentRows(new QVBoxLayout)
{
    box->addRow(m_pathRow);

    auto* arguments = new QVBoxLayout(m_argumentsRow);
    arguments->setContentsMargins(0, 0, 0, 0);
    arguments->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new StyledLabel(QStringLiteral("Arguments (optional)"), TextStyle::body, {},
                           TextColour::secondary, StyledLabel::Lines::elide, m_argumentsRow),
        1);
    ButtonStyle::setSymbol(*m_add, QStringLiteral("plus"));
    ButtonStyle::setControlSize(*m_add, ButtonStyle::ControlSize::small);
    m_add->setFont(AppTheme::font(TextStyle::subheadline));
    heading->addWidget(m_add);
    arguments->addLayout(heading);
    m_argumentRows->setSpacing(8);
    arguments->addLayout(m_argumentRows);
    arguments->addWidget(new StyledLabel(
        QStringLiteral("Each entry is passed directly to the application as one argument. Spaces are preserved; "
                       "shell quoting is not used."),
        TextStyle::caption1, {}, TextColour::secondary, StyledLabel::Lines::wrap, m_argumentsRow));
    box->addRow(m_argumentsRow);

    connect(m_path, &QLineEdit::textEdited, this, [this](const QString& text) { m_action.setValue(text); });
    connect(m_choose, &QPushButton::clicked, this, &ApplicationActionEditor::chooseApplication);
    connect(m_add, &QPushButton::clicked, this, &ApplicationActionEditor::addApplicationArgument);
}

void ApplicationActionEditor::setVisible(bool visible)
{
    m_pathRow->setVisible(visible);
    m_argumentsRow->setVisible(visible);
}

void ApplicationActionEditor::refresh()
{
    const GestureAction action = m_action.get();
    showText(m_path, action.value);
    const QStringList arguments = argumentsOf(action);
    if (arguments.size() != m_rows.size())
        rebuildArguments(int(arguments.size()));
    const QList<QLineEdit*> fields = argumentFields();
    for (int index = 0; index < fields.size(); ++index)
        showText(fields[index], arguments[index]);
}

void ApplicationActionEditor::rebuildArguments(int count)
{
    // A row may go while its own remove button is still reporting its click.
    for (QWidget* row : m_rows) {
        m_argumentRows->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (int index = 0; index < count; ++index) {
        auto* row = new QWidget(m_argumentsRow);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* field = new QLineEdit(row);
        field->setPlaceholderText(QStringLiteral("Argument ") + QString::number(index + 1));
        field->setAccessibleName(field->placeholderText());
        auto* remove = new QToolButton(row);
        remove->setAutoRaise(true);
        ButtonStyle::setSymbol(*remove, QStringLiteral("minus.circle"));
        remove->setAccessibleName(QStringLiteral("Remove argument ") + QString::number(index + 1));
        layout->addWidget(field, 1);
        layout->addWidget(remove);
        connect(field, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { setApplicationArgument(index, text); });
        connect(remove, &QToolButton::clicked, this, [this, index] { removeApplicationArgument(index); });
        m_argumentRows->addWidget(row);
        m_rows.append(row);
    }
}

QList<QLineEdit*> ApplicationActionEditor::argumentFields() const
{
    QList<QLineEdit*> fields;
    for (QWidget* row : m_rows)
        fields.append(row->findChild<QLineEdit*>());
    return fields;
}

QList<QToolButton*> ApplicationActionEditor::removeButtons() const
{
    QList<QToolButton*> buttons;
    for (QWidget* row : m_rows)
        buttons.append(row->findChild<QToolButton*>());
    return buttons;
}

void ApplicationActionEditor::chooseApplication()
{
    const std::optional<QString> path = OpenPanel::chooseApplication(m_choose->window());
    if (!path)
        return;
    // The arguments stay as they are.
    m_action.setValue(*path);
}

void ApplicationActionEditor::addApplicationArgument()
{
    GestureAction edited = m_action.get();
    QStringList arguments = argumentsOf(edited);
    arguments.append(QString());
    edited.applicationArguments = arguments;
    m_action.set(edited);
}

void ApplicationActionEditor::removeApplicationArgument(int index)
{
    GestureAction edited = m_action.get();
    QStringList arguments = argumentsOf(edited);
    if (index < 0 || index >= arguments.size())
        return;
    arguments.removeAt(index);
    edited.applicationArguments = arguments.isEmpty() ? std::nullopt : std::optional(arguments);
    m_action.set(edited);
}

void ApplicationActionEditor::setApplicationArgument(int index, const QString& text)
{
    GestureAction edited = m_action.get();
    QStringList arguments = argumentsOf(edited);
    if (index < 0 || index >= arguments.size())
        return;
    arguments[index] = text;
    edited.applicationArguments = arguments;
    m_action.set(edited);
}

QString ApplicationActionEditor::applicationArgument(int index) const
{
    const QStringList arguments = argumentsOf(m_action.get());
    return index >= 0 && index < arguments.size() ? arguments[index] : QString();
}

} // namespace korvanta
