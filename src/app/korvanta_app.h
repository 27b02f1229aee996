#pragma once

#include "app/app_appearance_setting.h"
#include "app/application_controller.h"
#include "app/gesture_dispatch.h"
#include "app/launch_at_login_manager.h"
#include "app/software_update_controller.h"
#include "engine/gesture_test_session.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMainWindow;
class QWidget;

namespace korvanta {

class AppActionNotifier;
class AppBundle;
class ApplicationObject;
class LoginItemService;
class PanelAppearance;
class Scheduler;
class TrackpadContactProviding;
class UserDefaults;

// The platform the program's object graph is built over; the program hands
// in the desktop's own layers, tests their stand-ins. Everything referenced
// must outlive the scene.
struct SceneLayers {
    UserDefaults& standardDefaults;
    // A named defaults suite, or none when it cannot be opened.
    std::function<UserDefaults*(const QString& name)> openSuite;
    const AppBundle& bundle;
    ApplicationObject& application;
    Scheduler& scheduler;
    AppActionNotifier& appActions;
    std::function<std::shared_ptr<TrackpadContactProviding>()> makeContactProvider;
    ClickMonitorFactory makeClickMonitor;
    LoginItemService& loginItems;
    UpdaterFactory makeUpdater;
    GestureDispatch::ActionRunner runAction;
    // The panel that holds the tray; without one the tray glyph takes the
    // palette's text colour.
    PanelAppearance* panel = nullptr;
};

// Owns every service of the program for the life of the process, built in
// one fixed order: the controller, the appearance setting, the rules'
// defaults domain (the standard one, or in the window-close test a suite of
// its own that starts as a copy of the standard rule list), the rule store,
// the multitouch service, the gesture test session, launch at login and
// software updates; then the dispatch is installed on the multitouch service
// and the controller is given the services. Nothing starts here: the
// controller starts the services once launching has finished. Main thread.
class KorvantaApp {
public:
    static constexpr const char* windowCloseTestSuite = "com.velmor.korvanta.window-close-test";
    static constexpr const char* rulesKey = "gestureRules.v1";
    static constexpr const char* cannotOpenRuleStorageMessage = "Cannot open experimental rule storage";

    // The defaults domain that holds the rules: in the window-close test the
    // suite, given the standard rule list once when it has none of its own;
    // otherwise the standard defaults. None when the suite cannot be opened.
    static UserDefaults* rulesDefaults(const SceneLayers& layers);

    // None, with the message of the fatal stop, when the rules' storage
    // cannot be opened.
    static std::unique_ptr<KorvantaApp> create(const SceneLayers& layers, QString* fatalMessage);

    ~KorvantaApp();
    KorvantaApp(const KorvantaApp&) = delete;
    KorvantaApp& operator=(const KorvantaApp&) = delete;

    ApplicationController& controller() { return *m_controller; }
    AppAppearanceSetting& appearance() { return *m_appearance; }
    RuleStore& store() { return *m_store; }
    MultitouchService& touchService() { return *m_touchService; }
    GestureTestSession& gestureTestSession() { return *m_gestureTestSession; }
    LaunchAtLoginManager& launchAtLogin() { return *m_launchAtLogin; }
    SoftwareUpdateController& softwareUpdateController() { return *m_softwareUpdateController; }

    // What the configuration window shows, made from the scene's services when
    // the window is first built; the window's own views live above the shell.
    void configureWindowContent(std::function<QWidget*()> makeContent) { m_makeWindowContent = std::move(makeContent); }

    // The configuration window, built on first use; it is kept when it
    // closes, so that it opens again as the user left it.
    QMainWindow& openWindow();
    QMainWindow* window() const;

private:
    KorvantaApp() = default;

    std::unique_ptr<ApplicationController> m_controller;
    const AppBundle* m_bundle = nullptr;
    std::unique_ptr<AppAppearanceSetting> m_appearance;
    UserDefaults* m_rulesDefaults = nullptr;
    std::unique_ptr<RuleStore> m_store;
    std::unique_ptr<MultitouchService> m_touchService;
    std::unique_ptr<GestureTestSession> m_gestureTestSession;
    std::unique_ptr<LaunchAtLoginManager> m_launchAtLogin;
    std::unique_ptr<SoftwareUpdateController> m_softwareUpdateController;
    std::function<QWidget*()> m_makeWindowContent;
    std::unique_ptr<QMainWindow> m_window;
};

} // namespace korvanta
