// The program: builds the desktop's layers once, the services over them in
// their fixed order, and runs the event loop.

#include "actions/action_cue_presenter.h"
#include "actions/action_executor.h"
#include "actions/app_action_notifier.h"
#include "app/appcast_updater_factory.h"
#include "app/korvanta_app.h"
#include "app/single_instance.h"
#include "engine/multitouch_support_contact_provider.h"
#include "engine/touchpad_click_monitor.h"
#include "platform/accessibility/accessibility_prompt.h"
#include "platform/accessibility/ewmh_accessibility.h"
#include "platform/application/qt_application_object.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/scheduler.h"
#include "platform/input/xtest_input_event_poster.h"
#include "platform/keyboard/xkb_keyboard_layout.h"
#include "platform/loginitems/xdg_autostart_login_item_service.h"
#include "platform/panel/x_panel_appearance.h"
#include "platform/workspace/xdg_workspace.h"
#include "platform/x11/shared_x_connection.h"
#include "ui/content_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace korvanta {
namespace {

// The desktop's own layers, over the one X connection they share.
struct DesktopLayers {
    SharedXConnection connection;
    XTestInputEventPoster input{connection};
    EwmhAccessibility accessibility{connection};
    XdgWorkspace workspace{accessibility, connection};
    XkbKeyboardLayout keyboardLayout{connection};
    QtApplicationObject application{connection};
    XPanelAppearance panel{connection};
    XdgAutostartLoginItemService loginItems{XdgAutostartLoginItemService::defaultAutostartDirectory(),
                                            QCoreApplication::applicationFilePath(), workspace};
    AppActionNotifier appActions;
    ActionCuePresenter cuePresenter{Scheduler::main(), UserDefaults::standard(), workspace};
    ActionEnvironment actions{input,
                              accessibility,
                              workspace,
                              keyboardLayout,
                              cuePresenter,
                              appActions,
                              UserDefaults::standard(),
                              Scheduler::main(),
                              [] { showAccessibilityPrompt(); },
                              ActionExecutor::startDetachedInBackground};
};

// The display Qt would open: the one named by -display, else DISPLAY.
const char* displayName(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return argv[i + 1];
    }
    return std::getenv("DISPLAY");
}

// Why the program cannot run here, when there is no X11 display to open. Qt
// would end the process with an abort and advice on reinstalling; the user
// needs to know which display was tried.
std::optional<std::string> missingDisplay(int argc, char** argv)
{
    const char* display = displayName(argc, argv);
    if (display == nullptr || *display == '\0')
        return std::string("Korvanta needs an X11 display, and DISPLAY is not set.");
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return "Korvanta needs an X11 display and cannot open display \"" + std::string(display) + "\".";
    return std::nullopt;
}

int run(int argc, char** argv)
{
    if (const auto missing = missingDisplay(argc, argv)) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Korvanta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velmor.korvanta"));
    const AppBundle& bundle = AppBundle::main();
    if (const auto version = bundle.stringValue(QStringLiteral("CFBundleShortVersionString")))
        QCoreApplication::setApplicationVersion(*version);

    auto instance = SingleInstance::claim(SingleInstance::defaultSocketPath());
    if (instance.handedOver)
        return 0;

    DesktopLayers desktop;
    const SceneLayers layers{
        UserDefaults::standard(),
        [](const QString& name) { return UserDefaults::suite(name); },
        bundle,
        desktop.application,
        Scheduler::main(),
        desktop.appActions,
        [] { return MultitouchSupportContactProvider::create(); },
        makeTouchpadClickMonitor,
        desktop.loginItems,
        makeAppcastUpdaterFactory(bundle, UserDefaults::standard(), desktop.workspace, Scheduler::main(),
                                  [&instance](const QString& program) {
                                      instance.instance->release();
                                      if (!QProcess::startDetached(program, {}))
                                          return false;
                                      QCoreApplication::quit();
                                      return true;
                                  }),
        [&desktop](const GestureAction& action, int steps, bool showsCue, const std::optional<QString>& message) {
            ActionExecutor::execute(desktop.actions, action, steps, showsCue, message);
        },
        &desktop.panel,
    };
    QString fatal;
    const auto scene = KorvantaApp::create(layers, &fatal);
    if (!scene) {
        std::fprintf(stderr, "%s\n", fatal.toLocal8Bit().constData());
        return 1;
    }
    ApplicationController& controller = scene->controller();
    QObject::connect(&desktop.panel, &XPanelAppearance::preferenceChanged, &controller,
                     [&controller] { controller.panelAppearanceChanged(); });
    QObject::connect(instance.instance.get(), &SingleInstance::reopenRequested, &controller,
                     [&controller] { controller.applicationShouldHandleReopen(); });

    KorvantaApp& services = *scene;
    scene->configureWindowContent([&services, &desktop, &bundle] {
        return new ContentView(WindowEnvironment{services.store(), services.touchService(),
                                                 services.gestureTestSession(), services.launchAtLogin(),
                                                 services.softwareUpdateController(), services.appearance(),
                                                 desktop.accessibility, UserDefaults::standard(), desktop.actions,
                                                 bundle});
    });

    controller.applicationWillFinishLaunching();
    // The window opens by itself at launch where it stays open: on the first
    // launch and in the window-close test. On every other launch the
    // controller would hide it at once, so it is built when first shown.
    if (!controller.shouldSuppressInitialWindow())
        scene->openWindow();
    QTimer::singleShot(0, &controller, [&controller] { controller.applicationDidFinishLaunching(); });
    return application.exec();
}

} // namespace
} // namespace korvanta

int main(int argc, char** argv)
{
    return korvanta::run(argc, argv);
}
