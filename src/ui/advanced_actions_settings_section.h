#pragma once

#include "ui/settings_section.h"

#include <QMessageBox>
#include <QPointer>

namespace korvanta {

class SymbolView;
class ThemedLabel;
class ToggleSwitch;
class UserDefaults;

// The "Advanced Actions" section of the settings page: the switch that
// allows shell-command actions. Switching it on only asks; the setting is
// stored only once the user confirms the risks in the alert. Switching it
// off takes effect at once.
class AdvancedActionsSettingsSection final : public SettingsSection {
    Q_OBJECT

public:
    explicit AdvancedActionsSettingsSection(UserDefaults& defaults, QWidget* parent = nullptr);

    ToggleSwitch* shellCommandsSwitch() const { return m_switch; }
    ThemedLabel* statusText() const { return m_statusText; }
    SymbolView* statusSymbol() const { return m_statusSymbol; }
    // The confirmation alert while it is shown.
    QMessageBox* shellCommandWarning() const { return m_warning; }

private:
    void refresh();
    void presentWarning();

    UserDefaults& m_defaults;
    ToggleSwitch* m_switch;
    SymbolView* m_statusSymbol;
    ThemedLabel* m_statusText;
    QPointer<QMessageBox> m_warning;
};

} // namespace korvanta
