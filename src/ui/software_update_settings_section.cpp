#include "ui/software_update_settings_section.h"

#include "app/software_update_controller.h"
#include "ui/settings_caption.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"
#include "ui/symbol_view.h"
#include "ui/toggle_switch.h"
#include "ui/version_line.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvanta {

SoftwareUpdateSettingsSection::SoftwareUpdateSettingsSection(SoftwareUpdateController& controller,
                                                             const AppBundle& bundle, QWidget* parent)
    : SettingsSection(QStringLiteral("Software Updates"), parent)
    , m_controller(controller)
    , m_bundle(bundle)
    , m_automaticChecks(new ToggleSwitch)
    , m_version(new QLabel)
    , m_checkNow(new QPushButton(QStringLiteral("Check Now…")))
    , m_configurationRow(new QWidget)
    , m_configurationMessage(SettingsCaption::make({}))
{
    addLabeledRow(QStringLiteral("Automatically check for updates"), m_automaticChecks);
    connect(m_automaticChecks, &QAbstractButton::toggled, this, [this](bool on) {
        m_controller.setAutomaticallyChecksForUpdates(on);
        // The switch shows the updater's setting once it has taken it, not the click.
        refresh();
    });

    auto* versionRow = new QWidget;
    auto* versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setContentsMargins(0, 0, 0, 0);
    versionLayout->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(m_version);
    texts->addWidget(SettingsCaption::make(
        QStringLiteral("Checks use the signed Korvanta update feed and do not send a hardware profile.")));
    versionLayout->addLayout(texts, 1);
    versionLayout->addWidget(m_checkNow, 0, Qt::AlignVCenter);
    addRow(versionRow);
    connect(m_checkNow, &QPushButton::clicked, this, [this] { m_controller.checkForUpdates(); });

    layOutLabel(m_configurationRow,
                new SymbolView(QStringLiteral("hammer.fill"), AppTheme::secondaryText,
                               symbolSize(m_configurationMessage->font())),
                m_configurationMessage);
    addRow(m_configurationRow);

    connect(&m_controller, &SoftwareUpdateController::canCheckForUpdatesChanged, this, [this] { refresh(); });
    connect(&m_controller, &SoftwareUpdateController::automaticallyChecksForUpdatesChanged, this,
            [this] { refresh(); });
    refresh();
}

void SoftwareUpdateSettingsSection::refresh()
{
    {
        const QSignalBlocker blocker(m_automaticChecks);
        m_automaticChecks->setChecked(m_controller.automaticallyChecksForUpdates());
    }
    m_automaticChecks->setEnabled(m_controller.isAvailable());
    m_version->setText(versionLine(m_bundle));
    m_checkNow->setEnabled(m_controller.canCheckForUpdates());
    const std::optional<QString> message = m_controller.configurationMessage();
    m_configurationMessage->setText(message.value_or(QString()));
    m_configurationRow->setVisible(message.has_value());
}

} // namespace korvanta
