#include "ui/general_settings_section.h"

#include "app/app_appearance_setting.h"
#include "app/launch_at_login_manager.h"
#include "engine/multitouch_service.h"
#include "model/to_qstring.h"
#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"
#include "ui/symbol_view.h"
#include "ui/themed_label.h"
#include "ui/toggle_switch.h"

#include <QEvent>
#include <QHBoxLayout>

namespace korvanta {

GeneralSettingsSection::GeneralSettingsSection(MultitouchService& touchService, LaunchAtLoginManager& launchAtLogin,
                                               AppAppearanceSetting& appearance, QWidget* parent)
    : SettingsSection(QStringLiteral("General"), parent)
    , m_touchService(touchService)
    , m_loginItem(launchAtLogin)
    , m_appearance(appearance)
    , m_recognition(new ToggleSwitch)
    , m_launchAtLogin(new ToggleSwitch)
    , m_loginItemRow(new QWidget)
    , m_loginItemSettings(new QPushButton(QStringLiteral("Open Login Item Settings…")))
    , m_loginItemFailure(new QWidget)
    , m_loginItemError(new ThemedLabel({}, TextStyle::body, {}, AppTheme::redText))
    , m_appearancePicker(new QComboBox)
{
    addLabeledRow(QStringLiteral("Enable gesture recognition"), m_recognition);
    connect(m_recognition, &QAbstractButton::toggled, this, [this](bool on) {
        m_touchService.setGestureEnabled(on);
        refresh();
    });

    addLabeledRow(QStringLiteral("Launch at Login"), m_launchAtLogin);
    connect(m_launchAtLogin, &QAbstractButton::toggled, this, [this](bool on) {
        m_loginItem.setEnabled(on);
        refresh();
    });

    auto* loginItemLayout = new QHBoxLayout(m_loginItemRow);
    loginItemLayout->setContentsMargins(0, 0, 0, 0);
    loginItemLayout->addWidget(m_loginItemSettings);
    connect(m_loginItemSettings, &QPushButton::clicked, this, [this] { m_loginItem.openLoginItemSettings(); });
    m_loginItemError->setTextFormat(Qt::PlainText);
    m_loginItemError->setWordWrap(true);
    layOutLabel(m_loginItemFailure,
                new SymbolView(QStringLiteral("exclamationmark.circle"), AppTheme::red,
                               symbolSize(m_loginItemError->font())),
                m_loginItemError);
    loginItemLayout->addWidget(m_loginItemFailure, 1);
    loginItemLayout->addStretch(0);
    addRow(m_loginItemRow);

    for (const auto choice : allAppAppearances)
        m_appearancePicker->addItem(toQString(title(choice)), toQString(rawValue(choice)));
    addLabeledRow(QStringLiteral("Appearance"), m_appearancePicker);
    connect(m_appearancePicker, &QComboBox::activated, this, [this](int index) {
        m_appearance.setAppearance(allAppAppearances[std::size_t(index)]);
    });

    connect(&m_touchService, &MultitouchService::isGestureEnabledChanged, this, [this] { refresh(); });
    connect(&m_loginItem, &LaunchAtLoginManager::isEnabledChanged, this, [this] { refresh(); });
    connect(&m_loginItem, &LaunchAtLoginManager::requiresApprovalChanged, this, [this] { refresh(); });
    connect(&m_loginItem, &LaunchAtLoginManager::errorMessageChanged, this, [this] { refresh(); });
    connect(&m_appearance, &AppAppearanceSetting::appearanceChanged, this, [this] { refresh(); });
    refresh();
}

bool GeneralSettingsSection::event(QEvent* event)
{
    // The appearance symbols are drawn in the text colour of the palette in use.
    if (event->type() == QEvent::PaletteChange)
        refreshAppearanceSymbols();
    return SettingsSection::event(event);
}

void GeneralSettingsSection::refreshAppearanceSymbols()
{
    for (std::size_t index = 0; index < allAppAppearances.size(); ++index) {
        m_appearancePicker->setItemIcon(
            int(index), SymbolImage::icon(systemImage(allAppAppearances[index]), palette(), QPalette::WindowText));
    }
}

void GeneralSettingsSection::refresh()
{
    {
        const QSignalBlocker recognition(m_recognition);
        m_recognition->setChecked(m_touchService.isGestureEnabled());
        const QSignalBlocker launchAtLogin(m_launchAtLogin);
        m_launchAtLogin->setChecked(m_loginItem.isEnabled());
    }

    const bool requiresApproval = m_loginItem.requiresApproval();
    const std::optional<QString> error = requiresApproval ? std::nullopt : m_loginItem.errorMessage();
    m_loginItemSettings->setVisible(requiresApproval);
    m_loginItemFailure->setVisible(error.has_value());
    m_loginItemError->setText(error.value_or(QString()));
    m_loginItemRow->setVisible(requiresApproval || error);

    m_appearancePicker->setCurrentIndex(int(m_appearance.appearance()));
    refreshAppearanceSymbols();
}

} // namespace korvanta
