#pragma once

#include "ui/settings_section.h"

#include <QLabel>
#include <QPushButton>

namespace korvanta {

class AppBundle;
class SoftwareUpdateController;
class ThemedLabel;
class ToggleSwitch;

// The "Software Updates" section of the settings page: automatic checks, the
// program's version, a check on request, and why updates cannot be offered
// when the build is not set up for them.
class SoftwareUpdateSettingsSection final : public SettingsSection {
    Q_OBJECT

public:
    // `bundle` is the information the version is read from; it must outlive the section.
    SoftwareUpdateSettingsSection(SoftwareUpdateController& controller, const AppBundle& bundle,
                                  QWidget* parent = nullptr);

    ToggleSwitch* automaticChecksSwitch() const { return m_automaticChecks; }
    QLabel* versionLabel() const { return m_version; }
    QPushButton* checkNowButton() const { return m_checkNow; }
    // Shown only while updates are not configured.
    QWidget* configurationRow() const { return m_configurationRow; }
    ThemedLabel* configurationMessage() const { return m_configurationMessage; }

private:
    void refresh();

    SoftwareUpdateController& m_controller;
    const AppBundle& m_bundle;
    ToggleSwitch* m_automaticChecks;
    QLabel* m_version;
    QPushButton* m_checkNow;
    QWidget* m_configurationRow;
    ThemedLabel* m_configurationMessage;
};

} // namespace korvanta
