#include "app/korvanta_app.h"

#include "app/configuration_window.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>

namespace korvanta {

UserDefaults* KorvantaApp::rulesDefaults(const SceneLayers& layers)
{
    const bool windowCloseTest =
        layers.bundle.boolValue(QString::fromLatin1(ApplicationController::windowCloseTestKey)).value_or(false);
    if (!windowCloseTest)
        return &layers.standardDefaults;
    UserDefaults* suite = layers.openSuite ? layers.openSuite(QString::fromLatin1(windowCloseTestSuite)) : nullptr;
    if (!suite)
        return nullptr;
    const QString key = QString::fromLatin1(rulesKey);
    if (!suite->dataValue(key)) {
        if (const auto rules = layers.standardDefaults.dataValue(key))
            suite->setData(key, *rules);
    }
    return suite;
}

std::unique_ptr<KorvantaApp> KorvantaApp::create(const SceneLayers& layers, QString* fatalMessage)
{
    std::unique_ptr<KorvantaApp> scene(new KorvantaApp);
    scene->m_controller = std::make_unique<ApplicationController>(layers.standardDefaults, layers.bundle,
                                                                  layers.application, layers.scheduler,
                                                                  layers.appActions);
    scene->m_bundle = &layers.bundle;
    scene->m_appearance = std::make_unique<AppAppearanceSetting>(layers.standardDefaults);
    scene->m_rulesDefaults = rulesDefaults(layers);
    if (!scene->m_rulesDefaults) {
        if (fatalMessage)
            *fatalMessage = QString::fromLatin1(cannotOpenRuleStorageMessage);
        return nullptr;
    }
    scene->m_store = std::make_unique<RuleStore>(*scene->m_rulesDefaults);
    // Every setting but the rule list stays in the standard domain, in the
    // window-close test too.
    scene->m_touchService = std::make_unique<MultitouchService>(
        layers.standardDefaults, layers.makeContactProvider(), layers.makeClickMonitor, layers.scheduler);
    scene->m_gestureTestSession = std::make_unique<GestureTestSession>();
    scene->m_launchAtLogin = std::make_unique<LaunchAtLoginManager>(layers.loginItems);
    scene->m_softwareUpdateController =
        std::make_unique<SoftwareUpdateController>(layers.bundle, layers.makeUpdater);

    GestureDispatch(scene->m_gestureTestSession.get(), scene->m_store.get(), layers.standardDefaults,
                    layers.runAction)
        .install(*scene->m_touchService);

    KorvantaApp* self = scene.get();
    scene->m_controller->configureWindowOpening([self] { self->openWindow(); });
    scene->m_controller->configureStatusItemColours(layers.panel);
    scene->m_controller->configureRuntime(scene->m_store.get(), scene->m_touchService.get(),
                                          scene->m_launchAtLogin.get(), scene->m_softwareUpdateController.get());
    return scene;
}

KorvantaApp::~KorvantaApp() = default;

QMainWindow& KorvantaApp::openWindow()
{
    if (!m_window) {
        // The installed icon names the program on the taskbar, in the window
        // switcher and in the window's own header. Set with the window, not
        // at launch: rendering it for the tray icon's window would load the
        // SVG engine and fill the pixmap cache, whose flush timer wakes the
        // idle program half a minute later.
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/com.velmor.korvanta.svg")));
        m_window = makeConfigurationWindow(*m_controller, *m_softwareUpdateController, *m_appearance, *m_bundle,
                                           m_makeWindowContent ? m_makeWindowContent() : nullptr);
    }
    m_window->show();
    return *m_window;
}

QMainWindow* KorvantaApp::window() const
{
    return m_window.get();
}

} // namespace korvanta
