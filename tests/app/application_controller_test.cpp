#include "app/application_controller.h"

#include "actions/app_action_notifier.h"
#include "app/launch_at_login_manager.h"
#include "app/software_update_controller.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"

#include "controller_services.h"
#include "fake_updater.h"
#include "gesture_action_builders.h"
#include "qt_test_printers.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace korvanta {
namespace {

// The program's object graph with every platform layer faked: a scripted
// window manager, the virtual clock, a contact provider and login item of
// the test's choosing and an updater that may be asked for a check.
class ApplicationControllerTest : public testing::Test, protected ControllerServices {
protected:
    void TearDown() override
    {
        controller.reset();
        window.reset();
    }

    AppBundle bundle(bool windowCloseTest = false) const
    {
        QVariantMap information{{QStringLiteral("SUFeedURL"), QStringLiteral("https://updates.example.org/feed.xml")},
                                {QStringLiteral("SUPublicEDKey"), QString::fromLatin1(QByteArray(32, 'k').toBase64())}};
        if (windowCloseTest)
            information.insert(QString::fromLatin1(ApplicationController::windowCloseTestKey), true);
        return AppBundle(information);
    }

    void makeController(const AppBundle& information)
    {
        m_bundle = std::make_unique<AppBundle>(information);
        updates = std::make_unique<SoftwareUpdateController>(
            *m_bundle, [this](const UpdaterConfiguration& configuration, UpdaterDelegate& delegate) {
                auto made = std::make_unique<FakeUpdater>(configuration, delegate);
                updater = made.get();
                return made;
            });
        controller = std::make_unique<ApplicationController>(defaults, *m_bundle, application, scheduler, appActions);
        controller->configureRuntime(&store, &service, &launchAtLogin, updates.get());
    }

    // The configuration window as the program builds it: a main window with
    // its menu bar, titled after the program.
    void openWindow()
    {
        window = std::make_unique<QMainWindow>();
        window->setWindowTitle(QStringLiteral("Korvanta"));
        window->menuBar()->addMenu(QStringLiteral("Window"));
        window->show();
    }

    // Launching as the program does it: the window opens on its own between
    // the two launch events.
    void launch(const AppBundle& information, bool windowOpensAtLaunch = true)
    {
        makeController(information);
        controller->applicationWillFinishLaunching();
        if (windowOpensAtLaunch)
            openWindow();
        controller->applicationDidFinishLaunching();
    }

    QStringList menuTitles() const { return korvanta::menuTitles(*controller->openStatusMenu()); }

    QAction* menuItem(int index) const { return controller->openStatusMenu()->actions().at(index); }

    FakeUpdater* updater = nullptr;
    std::unique_ptr<AppBundle> m_bundle;
    std::unique_ptr<SoftwareUpdateController> updates;
    std::unique_ptr<ApplicationController> controller;
    std::unique_ptr<QMainWindow> window;
};

TEST_F(ApplicationControllerTest, TheFirstLaunchShowsAndActivatesTheWindowAndIsRecorded)
{
    application.grantedFromAttempt = 3;
    makeController(bundle());
    EXPECT_TRUE(controller->isFirstLaunch());
    EXPECT_EQ(provider->starts, 0) << "nothing starts before launching has finished";
    controller->applicationWillFinishLaunching();
    EXPECT_EQ(application.policy, ActivationPolicy::regular);
    openWindow();
    controller->applicationDidFinishLaunching();

    EXPECT_EQ(provider->starts, 1);
    EXPECT_EQ(updater->startCount, 1);
    EXPECT_EQ(defaults.boolValue(QString::fromLatin1(ApplicationController::hasCompletedFirstLaunchKey)), true);
    EXPECT_EQ(application.activations, 0) << "the first attempt waits for the next turn";
    scheduler.advanceBy(0.0);
    EXPECT_EQ(application.activations, 1);
    scheduler.advanceBy(0.049);
    EXPECT_EQ(application.activations, 1);
    scheduler.advanceBy(0.001);
    EXPECT_EQ(application.activations, 2);
    scheduler.advanceBy(1.0);
    EXPECT_EQ(application.activations, 3) << "no attempt after the window became active";
    EXPECT_TRUE(window->isVisible());

    // The next launch is an ordinary one.
    ApplicationController next(defaults, *m_bundle, application, scheduler, appActions);
    EXPECT_FALSE(next.isFirstLaunch());
}

TEST_F(ApplicationControllerTest, TheTouchpadStartsBeforeTheTrayIconIsMade)
{
    defaults.setBool(QString::fromLatin1(ApplicationController::hasCompletedFirstLaunchKey), true);
    makeController(bundle());
    std::optional<bool> trayAtTouchpadStart;
    QObject context;
    QObject::connect(&service, &MultitouchService::statusChanged, &context, [&] {
        if (!trayAtTouchpadStart)
            trayAtTouchpadStart = controller->statusItem() != nullptr;
    });
    controller->applicationWillFinishLaunching();
    controller->applicationDidFinishLaunching();
    ASSERT_TRUE(trayAtTouchpadStart) << "the touchpad did not start";
    EXPECT_FALSE(*trayAtTouchpadStart) << "the tray icon was made before the touchpad started";
    EXPECT_NE(controller->statusItem(), nullptr);
}

TEST_F(ApplicationControllerTest, ActivationGivesUpAfterNineAttempts)
{
    application.grantedFromAttempt = 100;
    launch(bundle());
    scheduler.advanceBy(2.0);
    EXPECT_EQ(application.activations, 9);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ApplicationControllerTest, AnOrdinaryLaunchHidesTheWindowThatOpenedWithinItsNineLooks)
{
    defaults.setBool(QString::fromLatin1(ApplicationController::hasCompletedFirstLaunchKey), true);
    launch(bundle(), false);
    EXPECT_EQ(application.policy, ActivationPolicy::accessory);
    EXPECT_EQ(provider->starts, 1);

    // The window appears late, before the ninth and last look at 200 ms.
    scheduler.advanceBy(0.18);
    openWindow();
    scheduler.advanceBy(0.03);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(application.policy, ActivationPolicy::accessory);
    EXPECT_EQ(application.activations, 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ApplicationControllerTest, AWindowThatOpensAfterTheLooksStaysAndNothingMoreHappens)
{
    defaults.setBool(QString::fromLatin1(ApplicationController::hasCompletedFirstLaunchKey), true);
    launch(bundle(), false);
    scheduler.advanceBy(0.2);
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "the ninth look was the last";
    openWindow();
    scheduler.advanceBy(1.0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ApplicationControllerTest, TheWindowCloseTestOpensTheWindowEvenAfterTheFirstLaunch)
{
    defaults.setBool(QString::fromLatin1(ApplicationController::hasCompletedFirstLaunchKey), true);
    int openings = 0;
    makeController(bundle(true));
    controller->configureWindowOpening([this, &openings] {
        ++openings;
        openWindow();
    });
    EXPECT_TRUE(controller->isWindowCloseTest());
    controller->applicationWillFinishLaunching();
    EXPECT_EQ(application.policy, ActivationPolicy::regular);
    controller->applicationDidFinishLaunching();
    EXPECT_EQ(openings, 1);
    scheduler.advanceBy(0.0);
    EXPECT_EQ(application.active, window.get());
}

TEST_F(ApplicationControllerTest, ANewerShowOvertakesTheRetriesOfAnOlderOne)
{
    defaults.setBool(QString::fromLatin1(ApplicationController::hasCompletedFirstLaunchKey), true);
    application.grantedFromAttempt = 100;
    launch(bundle());
    scheduler.advanceBy(0.0);
    controller->showConfigurationWindow();
    scheduler.advanceBy(0.0);
    EXPECT_EQ(application.activations, 1);
    controller->showConfigurationWindow();
    scheduler.advanceBy(2.0);
    EXPECT_EQ(application.activations, 1 + 9) << "only the newest request kept trying";
}

TEST_F(ApplicationControllerTest, ClosingTheWindowMakesAnAccessoryApplicationClosingAPanelDoesNot)
{
    application.grantedFromAttempt = 2;
    launch(bundle());
    scheduler.advanceBy(0.0);
    ASSERT_EQ(application.policy, ActivationPolicy::regular);
    ASSERT_EQ(application.activations, 1);

    // An alert that closes while the window is still being activated.
    QDialog alert;
    alert.show();
    alert.close();
    scheduler.advanceBy(0.05);
    EXPECT_EQ(application.activations, 2) << "closing a panel stopped the window's activation";
    EXPECT_EQ(application.active, window.get());
    EXPECT_EQ(application.policy, ActivationPolicy::regular);

    const auto generation = controller->windowActivationGeneration();
    window->close();
    EXPECT_GT(controller->windowActivationGeneration(), generation) << "a pending activation stops at once";
    scheduler.advanceBy(0.0);
    EXPECT_EQ(application.policy, ActivationPolicy::accessory);
    EXPECT_EQ(QGuiApplication::quitOnLastWindowClosed(), false);
}

TEST_F(ApplicationControllerTest, TheToggleHidesAVisibleWindowAndShowsAHiddenOrMinimisedOne)
{
    launch(bundle());
    scheduler.advanceBy(0.0);

    controller->toggleConfigurationWindow();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(application.policy, ActivationPolicy::accessory);

    controller->toggleConfigurationWindow();
    EXPECT_EQ(application.policy, ActivationPolicy::regular);
    scheduler.advanceBy(0.0);
    EXPECT_TRUE(window->isVisible());

    window->setWindowState(Qt::WindowMinimized);
    controller->toggleConfigurationWindow();
    EXPECT_FALSE(window->isMinimized());
    scheduler.advanceBy(0.0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ApplicationControllerTest, ReopeningShowsTheWindowAndAnswersNo)
{
    defaults.setBool(QString::fromLatin1(ApplicationController::hasCompletedFirstLaunchKey), true);
    launch(bundle());
    scheduler.advanceBy(0.0);
    ASSERT_FALSE(window->isVisible());
    EXPECT_FALSE(controller->applicationShouldHandleReopen());
    scheduler.advanceBy(0.0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(application.active, window.get());
    EXPECT_FALSE(controller->applicationShouldTerminateAfterLastWindowClosed());
}

TEST_F(ApplicationControllerTest, TheProgramsOwnActionsDisableEveryRuleOrToggleTheWindow)
{
    GestureRule rule;
    rule.isEnabled = true;
    rule.gesture = GestureKind::singleTap;
    rule.fingerCount = 3;
    rule.action = actionOf(ActionKind::middleClick);
    store.setRules({rule, rule});
    launch(bundle());
    scheduler.advanceBy(0.0);

    appActions.post(ActionKind::middleClick);
    appActions.post(ActionKind::openURL);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(store.rules().at(0).isEnabled);

    appActions.post(ActionKind::disableAllRules);
    for (const GestureRule& stored : store.rules())
        EXPECT_FALSE(stored.isEnabled);

    appActions.post(ActionKind::toggleConfigurationWindow);
    EXPECT_FALSE(window->isVisible());
    appActions.post(ActionKind::toggleConfigurationWindow);
    scheduler.advanceBy(0.0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ApplicationControllerTest, TheTrayMenuShowsTheMomentOfTheClick)
{
    launch(bundle());
    scheduler.advanceBy(0.0);
    ASSERT_NE(controller->statusItem(), nullptr);
    EXPECT_EQ(controller->statusItem()->toolTip(), QStringLiteral("Korvanta"));

    controller->statusItemClicked(QSystemTrayIcon::Context, Qt::NoModifier);
    ASSERT_NE(controller->openStatusMenu(), nullptr);
    EXPECT_EQ(menuTitles(), (QStringList{"Gestures enabled", "Launch at Login", "Touchpad listening", "—",
                                         "Hide Korvanta", QString::fromUtf8("Check for Updates…"), "—", "Quit"}));
    EXPECT_TRUE(menuItem(0)->isChecked());
    EXPECT_TRUE(menuItem(0)->isEnabled());
    EXPECT_FALSE(menuItem(1)->isChecked());
    EXPECT_FALSE(menuItem(2)->isEnabled());
    EXPECT_FALSE(menuItem(5)->isEnabled()) << "no check may start yet";
    EXPECT_EQ(menuItem(7)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    menuItem(0)->trigger();
    EXPECT_FALSE(service.isGestureEnabled());
    controller->openStatusMenu()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(controller->openStatusMenu(), nullptr) << "the menu is dropped once it closes";

    updater->changeCanCheckForUpdates(true);
    scheduler.settle();
    loginItems.currentStatus = LoginItemStatus::requiresApproval;
    launchAtLogin.refresh();
    window->hide();
    controller->statusItemClicked(QSystemTrayIcon::Trigger, Qt::ControlModifier);
    ASSERT_NE(controller->openStatusMenu(), nullptr) << "Control with a left click opens the menu too";
    EXPECT_EQ(menuTitles(), (QStringList{"Gestures enabled", "Launch at Login (Approval Required)",
                                         "Gesture recognition is off", "—", "Show Korvanta",
                                         QString::fromUtf8("Check for Updates…"), "—", "Quit"}));
    EXPECT_FALSE(menuItem(0)->isChecked());
    EXPECT_TRUE(menuItem(5)->isEnabled());
    menuItem(1)->trigger();
    EXPECT_EQ(loginItems.settingsOpenings, 1) << "approval is given in the desktop's settings";
    EXPECT_EQ(loginItems.registrations, 0);
    menuItem(5)->trigger();
    EXPECT_EQ(updater->checkCount, 1);
    menuItem(7)->trigger();
    EXPECT_EQ(application.terminations, 1);
}

TEST_F(ApplicationControllerTest, TheTrayMenuOffersToShowAMinimisedWindow)
{
    launch(bundle());
    scheduler.advanceBy(0.0);
    window->setWindowState(Qt::WindowMinimized);
    controller->statusItemClicked(QSystemTrayIcon::Context, Qt::NoModifier);
    ASSERT_NE(controller->openStatusMenu(), nullptr);
    EXPECT_EQ(menuItem(4)->text(), QStringLiteral("Show Korvanta")) << "a minimised window is not on screen";
    menuItem(4)->trigger();
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(ApplicationControllerTest, TheTrayShowsTheProvidersReasonWhenTheTrackpadIsUnavailable)
{
    provider->startsAs = TrackpadContactProviderStatus::unavailable(QStringLiteral("No touchpad was found."));
    launch(bundle());
    controller->statusItemClicked(QSystemTrayIcon::Context, Qt::NoModifier);
    ASSERT_NE(controller->openStatusMenu(), nullptr);
    EXPECT_EQ(menuItem(2)->text(), QStringLiteral("No touchpad was found."));
}

TEST_F(ApplicationControllerTest, EveryTrayMenuTitleIsShownAsWritten)
{
    provider->startsAs =
        TrackpadContactProviderStatus::unavailable(QStringLiteral("The touchpad & its driver cannot be read."));
    launch(bundle());
    controller->statusItemClicked(QSystemTrayIcon::Context, Qt::NoModifier);
    ASSERT_NE(controller->openStatusMenu(), nullptr);
    QStringList shown;
    for (QAction* item : controller->openStatusMenu()->actions()) {
        if (item->isSeparator())
            continue;
        // Qt reads "&x" as the mark of an accelerator key, shown underlined without the "&".
        EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty()) << item->text().toStdString();
        shown << item->iconText();
    }
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown.at(2), QStringLiteral("The touchpad & its driver cannot be read."));
}

TEST_F(ApplicationControllerTest, TheTrayTellsOfAChangeThatCannotBeSavedWhileTheWindowIsClosed)
{
    launch(bundle());
    scheduler.advanceBy(0.0);
    const auto statusLine = [this] {
        controller->statusItemClicked(QSystemTrayIcon::Context, Qt::NoModifier);
        EXPECT_NE(controller->openStatusMenu(), nullptr);
        const QString text = controller->openStatusMenu() ? menuItem(2)->text() : QString();
        if (controller->openStatusMenu())
            controller->openStatusMenu()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text;
    };
    // The settings folder's place is taken by a plain file.
    ASSERT_TRUE(QDir(directory.path()).removeRecursively());
    QFile blocker(directory.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store.addRule();

    window->hide();
    const QString told = statusLine();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Cannot create the folder ") + directory.path())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Not a directory"))) << told.toStdString();
    window->show();
    EXPECT_EQ(statusLine(), QStringLiteral("Touchpad listening")) << "the open window tells it itself";

    window->hide();
    ASSERT_TRUE(QFile::remove(directory.path()));
    store.addRule();
    EXPECT_EQ(statusLine(), QStringLiteral("Touchpad listening"));
}

TEST_F(ApplicationControllerTest, APlainLeftClickTogglesTheWindow)
{
    launch(bundle());
    scheduler.advanceBy(0.0);
    controller->statusItemClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    EXPECT_EQ(controller->openStatusMenu(), nullptr);
    EXPECT_FALSE(window->isVisible());
    controller->statusItemClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    scheduler.advanceBy(0.0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ApplicationControllerTest, TheIconAndItsLabelFollowTheSwitchFromAnywhere)
{
    launch(bundle());
    EXPECT_EQ(controller->statusItemAccessibilityLabel(), QStringLiteral("Korvanta, gestures enabled"));
    QSignalSpy labels(controller.get(), &ApplicationController::statusItemAccessibilityLabelChanged);
    const qint64 enabledIcon = controller->statusItem()->icon().cacheKey();

    service.setGestureEnabled(false); // as the settings page does
    EXPECT_EQ(controller->statusItemAccessibilityLabel(), QStringLiteral("Korvanta, gestures disabled"));
    EXPECT_NE(controller->statusItem()->icon().cacheKey(), enabledIcon);
    service.setGestureEnabled(true);
    EXPECT_EQ(controller->statusItemAccessibilityLabel(), QStringLiteral("Korvanta, gestures enabled"));
    EXPECT_EQ(labels.count(), 2);
}

TEST_F(ApplicationControllerTest, AChangeOfPaletteGivesTheTrayTheIconToDrawAgain)
{
    launch(bundle());
    const QPalette saved = QGuiApplication::palette();
    const qint64 before = controller->statusItem()->icon().cacheKey();
    QPalette dark = saved;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(dark);
    EXPECT_NE(controller->statusItem()->icon().cacheKey(), before) << "the tray keeps the glyph in the old colour";
    QGuiApplication::setPalette(saved);
}

TEST_F(ApplicationControllerTest, GoneServicesAreSkipped)
{
    makeController(bundle());
    controller->configureRuntime(nullptr, nullptr, nullptr, nullptr);
    controller->applicationWillFinishLaunching();
    openWindow();
    controller->applicationDidFinishLaunching();
    EXPECT_EQ(provider->starts, 0);
    controller->statusItemClicked(QSystemTrayIcon::Context, Qt::NoModifier);
    EXPECT_EQ(menuTitles().at(2), QString::fromUtf8("Starting gesture recognition…"));
    EXPECT_FALSE(menuItem(0)->isEnabled());
    EXPECT_FALSE(menuItem(1)->isEnabled());
    EXPECT_FALSE(menuItem(5)->isEnabled());
    EXPECT_EQ(controller->statusItemAccessibilityLabel(), QStringLiteral("Korvanta, gestures enabled"));
    controller->toggleGestureRecognition();
    controller->checkForUpdates();
    appActions.post(ActionKind::disableAllRules);
}

} // namespace
} // namespace korvanta
