#include "app/application_controller.h"

#include "actions/app_action_notifier.h"
#include "app/launch_at_login_manager.h"
#include "app/menu_title.h"
#include "app/software_update_controller.h"
#include "app/tray_icon.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"
#include "platform/application/application_object.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/scheduler.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

namespace korvanta {

namespace {

bool isPanel(const QWidget& window)
{
    return window.windowType() != Qt::Window;
}

// A window of ours that can be the configuration window: not a panel, and
// a main window or titled as the configuration window.
bool isConfigurationLike(const QWidget& window)
{
    return window.isWindow() && !isPanel(window)
        && (qobject_cast<const QMainWindow*>(&window) != nullptr
            || window.windowTitle() == QLatin1String(ApplicationController::windowTitle));
}

bool isShown(const QWidget& window)
{
    return window.isVisible() && !window.isMinimized();
}

// The window a tray host embeds for the icon; Qt makes it when a tray
// appears, which may be later than the icon.
bool isTrayIconWindow(const QObject& object)
{
    return object.inherits("QSystemTrayIconSys");
}

// The tray host reads the embedded window's name, and assistive technology
// its accessible name.
void labelTrayIconWindows(const QString& label)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isTrayIconWindow(*window)) {
            window->setWindowTitle(label);
            window->setAccessibleName(label);
        }
    }
}

bool hasMainMenu(const QWidget& window)
{
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    return main && main->menuWidget();
}

} // namespace

ApplicationController::ApplicationController(UserDefaults& defaults, const AppBundle& bundle,
                                             ApplicationObject& application, Scheduler& scheduler,
                                             AppActionNotifier& appActions, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_application(application)
    , m_scheduler(scheduler)
    , m_appActions(appActions)
    , m_isFirstLaunch(!defaults.boolValue(QString::fromLatin1(hasCompletedFirstLaunchKey)).value_or(false))
    , m_isWindowCloseTest(bundle.boolValue(QString::fromLatin1(windowCloseTestKey)).value_or(false))
{
    m_shouldSuppressInitialWindow = !(m_isFirstLaunch || m_isWindowCloseTest);
}

ApplicationController::~ApplicationController()
{
    if (m_observersRegistered)
        qApp->removeEventFilter(this);
    if (m_statusItem)
        m_statusItem->hide();
    delete m_statusMenu;
}

void ApplicationController::configureRuntime(RuleStore* store, MultitouchService* touchService,
                                             LaunchAtLoginManager* launchAtLogin,
                                             SoftwareUpdateController* softwareUpdateController)
{
    m_store = store;
    m_touchService = touchService;
    m_launchAtLogin = launchAtLogin;
    m_softwareUpdateController = softwareUpdateController;
    // The switch may change from anywhere, the settings page included; the
    // icon and its label follow every change.
    if (touchService)
        connect(touchService, &MultitouchService::isGestureEnabledChanged, this, [this] { updateStatusIcon(); });
    startConfiguredServices();
    updateStatusIcon();
}

void ApplicationController::configureWindowOpening(std::function<void()> handler)
{
    m_openWindowHandler = std::move(handler);
}

void ApplicationController::applicationWillFinishLaunching()
{
    QGuiApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
    m_application.setActivationPolicy(m_isFirstLaunch || m_isWindowCloseTest ? ActivationPolicy::regular
                                                                             : ActivationPolicy::accessory);
}

void ApplicationController::applicationDidFinishLaunching()
{
    m_didFinishLaunching = true;
    // The touchpad first: the tray icon is not worth delaying the gestures for.
    startConfiguredServices();

    m_statusItem = new QSystemTrayIcon(statusImage(true), this);
    m_statusItem->setToolTip(QString::fromLatin1(windowTitle));
    // A tray that embeds the item's window sends its clicks through the event
    // filter; one that draws the item itself reports them here.
    connect(m_statusItem, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        statusItemClicked(reason, QGuiApplication::queryKeyboardModifiers());
    });
    m_statusItem->show();
    updateStatusIcon();

    connect(&m_appActions, &AppActionNotifier::appActionRequested, this, &ApplicationController::handleAppAction);
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationDidBecomeActive();
    });
    m_observersRegistered = true;

    if (m_isFirstLaunch || m_isWindowCloseTest) {
        m_shouldSuppressInitialWindow = false;
        makeRegular();
        if (m_isWindowCloseTest && m_openWindowHandler)
            m_openWindowHandler();
        activateOpenedWindow(windowAttempts);
        m_defaults.setBool(QString::fromLatin1(hasCompletedFirstLaunchKey), true);
    } else {
        suppressInitialConfigurationWindow(windowAttempts);
    }
}

bool ApplicationController::applicationShouldHandleReopen()
{
    showConfigurationWindow();
    return false;
}

void ApplicationController::startConfiguredServices()
{
    if (!m_didFinishLaunching)
        return;
    if (m_softwareUpdateController)
        m_softwareUpdateController->start();
    if (m_touchService)
        m_touchService->startIfEnabled();
}

QWidget* ApplicationController::configurationWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isConfigurationLike(*window))
            return window;
    }
    return nullptr;
}

void ApplicationController::makeRegular()
{
    if (m_application.activationPolicy() != ActivationPolicy::regular)
        m_application.setActivationPolicy(ActivationPolicy::regular);
}

void ApplicationController::later(double delay, std::function<void(ApplicationController&)> work)
{
    m_scheduler.schedule(delay, [controller = QPointer<ApplicationController>(this), work = std::move(work)] {
        if (controller)
            work(*controller);
    });
}

void ApplicationController::suppressInitialConfigurationWindow(int attemptsRemaining)
{
    if (!m_shouldSuppressInitialWindow)
        return;
    if (QWidget* window = configurationWindow()) {
        window->hide();
        m_shouldSuppressInitialWindow = false;
        ++m_windowActivationGeneration;
        m_application.setActivationPolicy(ActivationPolicy::accessory);
        return;
    }
    if (attemptsRemaining < 1)
        return;
    later(suppressionRetryDelay, [attemptsRemaining](ApplicationController& controller) {
        controller.suppressInitialConfigurationWindow(attemptsRemaining - 1);
    });
}

void ApplicationController::activateOpenedWindow(int attemptsRemaining)
{
    m_shouldSuppressInitialWindow = false;
    makeRegular();
    const std::uint64_t generation = ++m_windowActivationGeneration;
    later(0.0, [generation, attemptsRemaining](ApplicationController& controller) {
        controller.attemptWindowActivation(generation, attemptsRemaining);
    });
}

void ApplicationController::attemptWindowActivation(std::uint64_t generation, int attemptsRemaining)
{
    if (generation != m_windowActivationGeneration || m_shouldSuppressInitialWindow)
        return;
    if (m_application.activationPolicy() != ActivationPolicy::regular) {
        m_application.setActivationPolicy(ActivationPolicy::regular);
        retryWindowActivation(generation, attemptsRemaining);
        return;
    }
    QWidget* window = configurationWindow();
    if (!window) {
        retryWindowActivation(generation, attemptsRemaining);
        return;
    }
    m_application.activate(*window);
    if (m_application.isActive(*window) && hasMainMenu(*window))
        return;
    retryWindowActivation(generation, attemptsRemaining);
}

void ApplicationController::retryWindowActivation(std::uint64_t generation, int attemptsRemaining)
{
    if (attemptsRemaining < 1)
        return;
    later(activationRetryDelay, [generation, attemptsRemaining](ApplicationController& controller) {
        controller.attemptWindowActivation(generation, attemptsRemaining - 1);
    });
}

void ApplicationController::showConfigurationWindow()
{
    m_shouldSuppressInitialWindow = false;
    makeRegular();
    if (QWidget* window = configurationWindow()) {
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    } else if (m_openWindowHandler) {
        m_openWindowHandler();
    }
    activateOpenedWindow(windowAttempts);
}

void ApplicationController::toggleConfigurationWindow()
{
    QWidget* window = configurationWindow();
    if (window && isShown(*window)) {
        window->hide();
        hideFromAppSwitcherIfWindowIsClosed();
        return;
    }
    showConfigurationWindow();
}

void ApplicationController::hideFromAppSwitcherIfWindowIsClosed()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isConfigurationLike(*window) && window->isVisible())
            return;
    }
    ++m_windowActivationGeneration;
    m_application.setActivationPolicy(ActivationPolicy::accessory);
}

bool ApplicationController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
            windowWillClose(window);
        break;
    case QEvent::WindowActivate:
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
            windowDidBecomeKey(window);
        break;
    case QEvent::Show:
        if (isTrayIconWindow(*watched))
            labelTrayIconWindows(m_statusItemAccessibilityLabel);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The tray's own window acts on a press; the item acts when the button
        // comes up, as a button does.
        if (isTrayIconWindow(*watched))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (isTrayIconWindow(*watched)) {
            const auto* release = static_cast<QMouseEvent*>(event);
            const bool inside = static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint());
            if (inside && release->button() == Qt::LeftButton)
                statusItemClicked(QSystemTrayIcon::Trigger, release->modifiers());
            else if (inside && release->button() == Qt::RightButton)
                statusItemClicked(QSystemTrayIcon::Context, release->modifiers());
            return true;
        }
        break;
    case QEvent::ApplicationPaletteChange:
        // The tray keeps a drawn copy of the icon; the glyph follows the
        // palette's text colour only when it is drawn again.
        if (watched == qApp)
            updateStatusIcon();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ApplicationController::windowWillClose(QWidget* window)
{
    if (isPanel(*window))
        return;
    ++m_windowActivationGeneration;
    later(0.0, [](ApplicationController& controller) { controller.hideFromAppSwitcherIfWindowIsClosed(); });
}

void ApplicationController::windowDidBecomeKey(QWidget* window)
{
    if (!isConfigurationLike(*window))
        return;
    applicationDidBecomeActive();
}

void ApplicationController::applicationDidBecomeActive()
{
    if (m_shouldSuppressInitialWindow)
        return;
    QWidget* window = configurationWindow();
    if (window && window->isVisible() && m_application.activationPolicy() != ActivationPolicy::regular)
        activateOpenedWindow(windowAttempts);
}

void ApplicationController::handleAppAction(ActionKind kind)
{
    switch (kind) {
    case ActionKind::disableAllRules:
        if (m_store)
            m_store->disableAllRules();
        return;
    case ActionKind::toggleConfigurationWindow:
        toggleConfigurationWindow();
        return;
    case ActionKind::unconfigured:
    case ActionKind::keyboardShortcut:
    case ActionKind::launchApplication:
    case ActionKind::openFileOrFolder:
    case ActionKind::openURL:
    case ActionKind::shellCommand:
    case ActionKind::middleClick:
    case ActionKind::closeWindow:
    case ActionKind::adjustVolume:
        return;
    }
}

void ApplicationController::updateStatusIcon()
{
    if (!m_statusItem)
        return;
    const bool enabled = m_touchService ? m_touchService->isGestureEnabled() : true;
    m_statusItem->setIcon(statusImage(enabled));
    const QString label = QString::fromLatin1(enabled ? gesturesEnabledLabel : gesturesDisabledLabel);
    labelTrayIconWindows(label);
    if (label == m_statusItemAccessibilityLabel)
        return;
    m_statusItemAccessibilityLabel = label;
    emit statusItemAccessibilityLabelChanged(label);
}

QIcon ApplicationController::statusImage(bool enabled) const
{
    return TrayIcon::image(enabled, [panel = m_panel] { return TrayIcon::glyphColour(panel); });
}

void ApplicationController::statusItemClicked(QSystemTrayIcon::ActivationReason reason,
                                              Qt::KeyboardModifiers modifiers)
{
    // Only the left and the right button act; a middle click does nothing.
    if (reason == QSystemTrayIcon::Context
        || (reason == QSystemTrayIcon::Trigger && modifiers.testFlag(Qt::ControlModifier))) {
        openStatusMenu(reason);
        return;
    }
    if (reason == QSystemTrayIcon::Trigger)
        toggleConfigurationWindow();
}

QMenu* ApplicationController::openStatusMenu() const
{
    return m_statusMenu;
}

QString ApplicationController::statusLineText() const
{
    // The window tells of it while it is open; the tray while it is closed.
    const QWidget* window = configurationWindow();
    if (!(window && isShown(*window))) {
        if (const QString error = storageWriteError(); !error.isEmpty())
            return error;
    }
    if (!m_touchService)
        return QStringLiteral("Starting gesture recognition…");
    if (!m_touchService->isGestureEnabled())
        return QStringLiteral("Gesture recognition is off");
    const auto status = m_touchService->status();
    switch (status.kind()) {
    case MultitouchService::Status::Kind::stopped:
        return QStringLiteral("Touchpad stopped");
    case MultitouchService::Status::Kind::listening:
        return QStringLiteral("Touchpad listening");
    case MultitouchService::Status::Kind::unavailable:
        return status.reason();
    }
    return {};
}

QString ApplicationController::storageWriteError() const
{
    if (const QString error = m_defaults.lastWriteError(); !error.isEmpty())
        return error;
    return m_store ? m_store->defaults().lastWriteError() : QString();
}

void ApplicationController::openStatusMenu(QSystemTrayIcon::ActivationReason)
{
    if (!m_statusItem)
        return;
    delete m_statusMenu;
    // Built afresh for every opening, every item enabled or not by hand, and
    // dropped once it closes, so nothing in it is ever stale and the next
    // left click reaches the window toggle again.
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_statusMenu = menu;

    QAction* gestures = menu->addAction(menuTitle(QStringLiteral("Gestures enabled")));
    gestures->setCheckable(true);
    gestures->setChecked(m_touchService && m_touchService->isGestureEnabled());
    gestures->setEnabled(m_touchService != nullptr);
    connect(gestures, &QAction::triggered, this, &ApplicationController::toggleGestureRecognition);

    const bool approval = m_launchAtLogin && m_launchAtLogin->requiresApproval();
    QAction* login = menu->addAction(menuTitle(approval ? QStringLiteral("Launch at Login (Approval Required)")
                                                        : QStringLiteral("Launch at Login")));
    login->setCheckable(true);
    login->setChecked(m_launchAtLogin && m_launchAtLogin->isEnabled());
    login->setEnabled(m_launchAtLogin != nullptr);
    connect(login, &QAction::triggered, this, &ApplicationController::toggleLaunchAtLogin);

    QAction* status = menu->addAction(menuTitle(statusLineText()));
    status->setEnabled(false);

    menu->addSeparator();

    // A minimised window is not on screen: the item offers to show it, as
    // choosing it does.
    QWidget* window = configurationWindow();
    QAction* toggle = menu->addAction(menuTitle(window && isShown(*window) ? QStringLiteral("Hide Korvanta")
                                                                           : QStringLiteral("Show Korvanta")));
    toggle->setEnabled(true);
    connect(toggle, &QAction::triggered, this, &ApplicationController::toggleConfigurationWindow);

    QAction* updates = menu->addAction(menuTitle(QStringLiteral("Check for Updates…")));
    updates->setEnabled(m_softwareUpdateController && m_softwareUpdateController->canCheckForUpdates());
    connect(updates, &QAction::triggered, this, &ApplicationController::checkForUpdates);

    menu->addSeparator();

    QAction* quit = menu->addAction(menuTitle(QStringLiteral("Quit")));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setEnabled(true);
    connect(quit, &QAction::triggered, this, &ApplicationController::quitApplication);

    menu->popup(QCursor::pos());
}

void ApplicationController::toggleGestureRecognition()
{
    if (!m_touchService)
        return;
    m_touchService->setGestureEnabled(!m_touchService->isGestureEnabled());
    updateStatusIcon();
}

void ApplicationController::toggleLaunchAtLogin()
{
    if (!m_launchAtLogin)
        return;
    if (m_launchAtLogin->requiresApproval())
        m_launchAtLogin->openLoginItemSettings();
    else
        m_launchAtLogin->setEnabled(!m_launchAtLogin->isEnabled());
}

void ApplicationController::quitApplication()
{
    m_application.terminate();
}

void ApplicationController::checkForUpdates()
{
    if (m_softwareUpdateController)
        m_softwareUpdateController->checkForUpdates();
}

} // namespace korvanta
