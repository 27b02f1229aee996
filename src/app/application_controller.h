#pragma once

#include "model/action_kind.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

namespace korvanta {

class AppActionNotifier;
class AppBundle;
class ApplicationObject;
class LaunchAtLoginManager;
class MultitouchService;
class PanelAppearance;
class RuleStore;
class Scheduler;
class SoftwareUpdateController;
class UserDefaults;

// Decides how the program presents itself: an accessory application that
// lives in the tray while the configuration window is closed, a regular one
// while the window is shown. It owns the tray item and its menu, starts the
// services once launching has finished, hides the window the program opens
// at start on every launch but the first (and the window-close test), shows,
// hides and activates that window on request, and carries out the two
// actions that concern the program itself.
//
// Activating the window and hiding the initial one are retried on the main
// thread a bounded number of times; a generation counter, advanced by every
// show, hide and close, stops retries that a newer request has overtaken.
// The services are held weakly: one that is gone is skipped. Main thread.
class ApplicationController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString statusItemAccessibilityLabel READ statusItemAccessibilityLabel NOTIFY
                   statusItemAccessibilityLabelChanged)

public:
    static constexpr const char* hasCompletedFirstLaunchKey = "hasCompletedFirstLaunch.v1";
    static constexpr const char* windowCloseTestKey = "KorvantaWindowCloseTest";
    // The configuration window is recognised by its title too.
    static constexpr const char* windowTitle = "Korvanta";
    static constexpr int windowAttempts = 8;          // retries after the first look or attempt
    static constexpr double activationRetryDelay = 0.05;  // seconds
    static constexpr double suppressionRetryDelay = 0.025; // seconds

    static constexpr const char* gesturesEnabledLabel = "Korvanta, gestures enabled";
    static constexpr const char* gesturesDisabledLabel = "Korvanta, gestures disabled";

    // Reads the first-launch flag from `defaults` and the test switch from
    // `bundle`. Every argument must outlive the controller.
    ApplicationController(UserDefaults& defaults, const AppBundle& bundle, ApplicationObject& application,
                          Scheduler& scheduler, AppActionNotifier& appActions, QObject* parent = nullptr);
    ~ApplicationController() override;

    // Keeps weak references, then tries to start the services and refresh
    // the tray icon; both wait for the end of launching.
    void configureRuntime(RuleStore* store, MultitouchService* touchService, LaunchAtLoginManager* launchAtLogin,
                          SoftwareUpdateController* softwareUpdateController);
    // How to open the configuration window when there is none; the latest
    // handler wins.
    void configureWindowOpening(std::function<void()> handler);
    // Where the tray icon's glyph learns the panel's colours; without it the
    // glyph takes the palette's text colour. Before launching finishes.
    void configureStatusItemColours(PanelAppearance* panel) { m_panel = panel; }
    // The panel's colours or the desktop's preference changed: the tray keeps
    // a drawn copy of the icon, so it is drawn again.
    void panelAppearanceChanged() { updateStatusIcon(); }

    // The application's events.
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    // Closing the window keeps the program in the tray.
    bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    // The user started the program again: its window comes forward.
    bool applicationShouldHandleReopen();

    void showConfigurationWindow();
    void toggleConfigurationWindow();

    // The tray item's click, with the keyboard modifiers held at that moment.
    void statusItemClicked(QSystemTrayIcon::ActivationReason reason, Qt::KeyboardModifiers modifiers);
    void toggleGestureRecognition();
    void toggleLaunchAtLogin();
    void quitApplication();
    void checkForUpdates();

    bool isFirstLaunch() const { return m_isFirstLaunch; }
    bool isWindowCloseTest() const { return m_isWindowCloseTest; }
    // The window the program opens at launch would be hidden again at once.
    bool shouldSuppressInitialWindow() const { return m_shouldSuppressInitialWindow; }
    std::uint64_t windowActivationGeneration() const { return m_windowActivationGeneration; }
    // The tray item, from the end of launching on.
    QSystemTrayIcon* statusItem() const { return m_statusItem; }
    // The tray menu while it is open.
    QMenu* openStatusMenu() const;
    QString statusItemAccessibilityLabel() const { return m_statusItemAccessibilityLabel; }

    // The first window that is not a panel and either is a main window or is
    // titled "Korvanta"; none otherwise.
    static QWidget* configurationWindow();

signals:
    void statusItemAccessibilityLabelChanged(const QString& label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QIcon statusImage(bool enabled) const;
    void startConfiguredServices();
    void updateStatusIcon();
    void openStatusMenu(QSystemTrayIcon::ActivationReason reason);
    QString statusLineText() const;
    // Why the latest change could not be saved, in any domain the program
    // writes; empty while writing works.
    QString storageWriteError() const;

    void activateOpenedWindow(int attemptsRemaining);
    void attemptWindowActivation(std::uint64_t generation, int attemptsRemaining);
    void retryWindowActivation(std::uint64_t generation, int attemptsRemaining);
    void suppressInitialConfigurationWindow(int attemptsRemaining);
    void hideFromAppSwitcherIfWindowIsClosed();
    void makeRegular();
    // Runs `work` on the main thread after `delay` while the controller exists.
    void later(double delay, std::function<void(ApplicationController&)> work);

    void windowWillClose(QWidget* window);
    void windowDidBecomeKey(QWidget* window);
    void applicationDidBecomeActive();
    void handleAppAction(ActionKind kind);

    UserDefaults& m_defaults;
    ApplicationObject& m_application;
    Scheduler& m_scheduler;
    AppActionNotifier& m_appActions;
    QSystemTrayIcon* m_statusItem = nullptr;
    PanelAppearance* m_panel = nullptr;
    QPointer<QMenu> m_statusMenu;
    QString m_statusItemAccessibilityLabel;
    QPointer<RuleStore> m_store;
    QPointer<MultitouchService> m_touchService;
    QPointer<LaunchAtLoginManager> m_launchAtLogin;
    QPointer<SoftwareUpdateController> m_softwareUpdateController;
    std::function<void()> m_openWindowHandler;
    bool m_isFirstLaunch = false;
    bool m_isWindowCloseTest = false;
    bool m_shouldSuppressInitialWindow = false;
    bool m_didFinishLaunching = false;
    bool m_observersRegistered = false;
    std::uint64_t m_windowActivationGeneration = 0;
};

} // namespace korvanta
