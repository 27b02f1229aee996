#pragma once

#include <QScrollArea>

namespace korvanta {

class ActionCuePresenter;
class ActionCueSettingsSection;
class AdvancedActionsSettingsSection;
class AppAppearanceSetting;
class AppBundle;
class GeneralSettingsSection;
class GestureRecognitionSettingsSection;
class LaunchAtLoginManager;
class LegalSupportSettingsSection;
class MultitouchService;
class SoftwareUpdateController;
class SoftwareUpdateSettingsSection;
class UserDefaults;
class Workspace;

// The configuration window's settings page: one grouped form of six sections
// over the window's canvas, at most 620 points wide and centred. Every
// control takes effect at once; only allowing shell commands waits for the
// user's confirmation. It keeps no copy of any setting. Main thread.
class SettingsView final : public QScrollArea {
    Q_OBJECT

public:
    // What the page works on; each must outlive it.
    struct Services {
        MultitouchService& touchService;
        LaunchAtLoginManager& launchAtLogin;
        SoftwareUpdateController& softwareUpdateController;
        // The standard defaults, where the page's own settings live.
        UserDefaults& defaults;
        ActionCuePresenter& actionCuePresenter;
        Workspace& workspace;
        // The program's information: its version and the maker's web site.
        const AppBundle& bundle;
    };

    static constexpr int maximumFormWidth = 620; // points
    static constexpr int verticalMargin = 24; // points above and below the form

    SettingsView(const Services& services, AppAppearanceSetting& appearance, QWidget* parent = nullptr);

    GeneralSettingsSection* generalSection() const { return m_general; }
    ActionCueSettingsSection* actionCueSection() const { return m_actionCue; }
    GestureRecognitionSettingsSection* gestureRecognitionSection() const { return m_gestureRecognition; }
    AdvancedActionsSettingsSection* advancedActionsSection() const { return m_advancedActions; }
    SoftwareUpdateSettingsSection* softwareUpdateSection() const { return m_softwareUpdates; }
    LegalSupportSettingsSection* legalSupportSection() const { return m_legalSupport; }
    // The column that holds the six sections.
    QWidget* form() const { return m_form; }

private:
    QWidget* m_form;
    GeneralSettingsSection* m_general;
    ActionCueSettingsSection* m_actionCue;
    GestureRecognitionSettingsSection* m_gestureRecognition;
    AdvancedActionsSettingsSection* m_advancedActions;
    SoftwareUpdateSettingsSection* m_softwareUpdates;
    LegalSupportSettingsSection* m_legalSupport;
};

} // namespace korvanta
