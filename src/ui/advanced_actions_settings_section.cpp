#include "ui/advanced_actions_settings_section.h"

#include "actions/action_executor.h"
#include "model/shell_command_settings.h"
#include "model/to_qstring.h"
#include "platform/defaults/user_defaults.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/settings_caption.h"
#include "ui/symbol_size.h"
#include "ui/symbol_view.h"
#include "ui/toggle_switch.h"

#include <QPushButton>

namespace korvanta {

namespace {

QString enabledKey()
{
    return toQString(ShellCommandSettings::enabledKey);
}

} // namespace

AdvancedActionsSettingsSection::AdvancedActionsSettingsSection(UserDefaults& defaults, QWidget* parent)
    : SettingsSection(QStringLiteral("Advanced Actions"), parent)
    , m_defaults(defaults)
    , m_switch(new ToggleSwitch)
    , m_statusSymbol(nullptr)
    , m_statusText(nullptr)
{
    addLabeledRow(QStringLiteral("Allow shell-command actions"), m_switch);
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            // Nothing is allowed before the user has read the risks.
            presentWarning();
        } else {
            m_defaults.setBool(enabledKey(), false);
        }
        refresh();
    });

    auto* status = new QWidget;
    m_statusText = SettingsCaption::make({});
    m_statusSymbol =
        new SymbolView(QStringLiteral("lock.fill"), AppTheme::secondaryText, symbolSize(m_statusText->font()));
    layOutLabel(status, m_statusSymbol, m_statusText);
    addRow(status);

    refresh();
}

void AdvancedActionsSettingsSection::refresh()
{
    const bool enabled = ShellCommandSettings::isEnabled(m_defaults);
    {
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(enabled);
    }
    if (enabled) {
        m_statusText->setText(QStringLiteral("Shell commands are available in the action picker. Each command still "
                                             "requires separate review and acknowledgement before it can run."));
        m_statusSymbol->setSymbolName(QStringLiteral("exclamationmark.shield.fill"));
    } else {
        m_statusText->setText(QStringLiteral("Shell commands are hidden from the action picker and cannot run. "
                                             "Enable them only if you understand the risks."));
        m_statusSymbol->setSymbolName(QStringLiteral("lock.fill"));
    }
    m_statusText->setColor(enabled ? AppTheme::orangeText : AppTheme::secondaryText);
    m_statusSymbol->setColor(enabled ? AppTheme::orange : AppTheme::secondaryText);
}

void AdvancedActionsSettingsSection::presentWarning()
{
    if (m_warning)
        return;
    const QString title = QStringLiteral("Enable Shell Commands?");
    auto* warning = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, window());
    warning->setInformativeText(QStringLiteral(
        "Shell commands run through %1 with your user permissions. They can modify or delete files, "
        "install or launch software, access data your account can read, and communicate over the network. A gesture "
        "may also be triggered unintentionally. Enable this only if you can review and trust every command you "
        "configure.")
            .arg(ActionExecutor::shellProgram()));
    QPushButton* cancel = warning->addButton(QMessageBox::Cancel);
    QPushButton* confirm = warning->addButton(QStringLiteral("I Understand — Enable"), QMessageBox::AcceptRole);
    // Return keeps shell commands off: the user unlocks them on purpose.
    ButtonStyle::setDestructive(*confirm);
    warning->setDefaultButton(cancel);
    warning->setEscapeButton(cancel);
    warning->setAttribute(Qt::WA_DeleteOnClose);
    warning->setWindowModality(Qt::WindowModal);
    connect(warning, &QMessageBox::buttonClicked, this, [this, confirm](QAbstractButton* button) {
        if (button == confirm)
            m_defaults.setBool(enabledKey(), true);
        refresh();
    });
    m_warning = warning;
    warning->open();
}

} // namespace korvanta
