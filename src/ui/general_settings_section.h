#pragma once

#include "ui/settings_section.h"

#include <QComboBox>
#include <QPushButton>

namespace korvanta {

class AppAppearanceSetting;
class LaunchAtLoginManager;
class MultitouchService;
class ThemedLabel;
class ToggleSwitch;

// The "General" section of the settings page: gesture recognition on or off,
// launch at login, and the window's appearance. Each control goes through
// its owner's setter and shows what the owner then publishes.
class GeneralSettingsSection final : public SettingsSection {
    Q_OBJECT

public:
    GeneralSettingsSection(MultitouchService& touchService, LaunchAtLoginManager& launchAtLogin,
                           AppAppearanceSetting& appearance, QWidget* parent = nullptr);

    ToggleSwitch* recognitionSwitch() const { return m_recognition; }
    ToggleSwitch* launchAtLoginSwitch() const { return m_launchAtLogin; }
    // The row under the switch: the approval button, the failure, or hidden.
    QWidget* loginItemRow() const { return m_loginItemRow; }
    QPushButton* loginItemSettingsButton() const { return m_loginItemSettings; }
    ThemedLabel* loginItemError() const { return m_loginItemError; }
    QComboBox* appearancePicker() const { return m_appearancePicker; }

protected:
    bool event(QEvent* event) override;

private:
    void refresh();
    void refreshAppearanceSymbols();

    MultitouchService& m_touchService;
    LaunchAtLoginManager& m_loginItem;
    AppAppearanceSetting& m_appearance;
    ToggleSwitch* m_recognition;
    ToggleSwitch* m_launchAtLogin;
    QWidget* m_loginItemRow;
    QPushButton* m_loginItemSettings;
    QWidget* m_loginItemFailure;
    ThemedLabel* m_loginItemError;
    QComboBox* m_appearancePicker;
};

} // namespace korvanta
