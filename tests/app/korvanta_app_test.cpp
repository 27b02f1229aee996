#include "app/korvanta_app.h"

#include "actions/app_action_notifier.h"
#include "model/common_mac_shortcut.h"
#include "model/rule_list_codec.h"
#include "model/to_qstring.h"
#include "model/window_tiling_menu_command.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"

#include "fake_application_object.h"
#include "fake_contact_provider.h"
#include "fake_login_item_service.h"
#include "fake_updater.h"
#include "gesture_action_builders.h"
#include "virtual_scheduler.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

namespace korvanta {
namespace {

const QString rulesKey = QString::fromLatin1(KorvantaApp::rulesKey);

GestureRule namedRule(const char* name)
{
    GestureRule rule;
    rule.name = QString::fromUtf8(name);
    rule.isEnabled = true;
    rule.gesture = GestureKind::doubleTap;
    rule.fingerCount = 4;
    rule.action = actionOf(ActionKind::middleClick);
    return rule;
}

// The object graph over stand-ins for every platform layer, with the
// standard defaults and the test suite in a temporary folder.
struct Graph {
    explicit Graph(QVariantMap information = {}, bool suiteOpens = true)
        : bundle(std::move(information))
        , suiteOpens(suiteOpens)
    {
    }

    std::unique_ptr<KorvantaApp> create(QString* fatal = nullptr)
    {
        return KorvantaApp::create(layers, fatal);
    }

    QTemporaryDir directory;
    UserDefaults standard{QString::fromLatin1(UserDefaults::standardDomain), directory.path()};
    UserDefaults suite{QString::fromLatin1(KorvantaApp::windowCloseTestSuite), directory.path()};
    AppBundle bundle;
    bool suiteOpens = true;
    FakeApplicationObject application;
    VirtualScheduler scheduler;
    AppActionNotifier appActions;
    std::shared_ptr<FakeContactProvider> provider = std::make_shared<FakeContactProvider>();
    FakeLoginItemService loginItems;
    std::vector<GestureAction> ran;
    FakeUpdater* updater = nullptr; // once the bundle offers updates
    SceneLayers layers{
        standard,
        [this](const QString& name) -> UserDefaults* {
            return suiteOpens && name == QLatin1String(KorvantaApp::windowCloseTestSuite) ? &suite : nullptr;
        },
        bundle,
        application,
        scheduler,
        appActions,
        [this] { return provider; },
        {},
        loginItems,
        [this](const UpdaterConfiguration& configuration, UpdaterDelegate& delegate) {
            auto made = std::make_unique<FakeUpdater>(configuration, delegate);
            updater = made.get();
            return made;
        },
        [this](const GestureAction& action, int, bool, const std::optional<QString>&) { ran.push_back(action); },
    };
};

TEST(KorvantaApp, TheWindowCloseTestKeepsTheRulesInASuiteOfItsOwn)
{
    struct Row {
        const char* name;
        std::optional<QVariant> testKey;
        bool standardHasRules;
        bool suiteHasRules;
        bool rulesInSuite;
        const char* firstRule; // what the store reads at start
    };
    const Row rows[] = {
        {"without the key the standard rules", std::nullopt, true, true, false, "standard"},
        {"with the key an empty suite gets the standard rules once", QVariant(true), true, false, true, "standard"},
        {"with the key a suite of rules of its own keeps them", QVariant(true), true, true, true, "suite"},
        {"with the key and no rules anywhere the built-in rule", QVariant(true), false, false, true, ""},
        {"a key that is text is no key", QVariant(QStringLiteral("true")), true, true, false, "standard"},
        {"a key that is false is no key", QVariant(false), true, true, false, "standard"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap information;
        if (row.testKey)
            information.insert(QString::fromLatin1(ApplicationController::windowCloseTestKey), *row.testKey);
        Graph graph(information);
        if (row.standardHasRules)
            graph.standard.setData(rulesKey, encodeRuleList({namedRule("standard")}));
        if (row.suiteHasRules)
            graph.suite.setData(rulesKey, encodeRuleList({namedRule("suite")}));
        const auto standardBefore = graph.standard.dataValue(rulesKey);

        const auto scene = graph.create();
        ASSERT_TRUE(scene);
        ASSERT_FALSE(scene->store().rules().isEmpty());
        if (*row.firstRule)
            EXPECT_EQ(scene->store().rules().front().name, QString::fromUtf8(row.firstRule));
        else
            EXPECT_EQ(scene->store().rules().front().id, GestureRule::recommendedDefault().id);

        const GestureRule edited = namedRule("edited");
        scene->store().setRules({edited});
        UserDefaults& written = row.rulesInSuite ? graph.suite : graph.standard;
        EXPECT_EQ(written.dataValue(rulesKey), encodeRuleList({edited}));
        if (row.rulesInSuite) {
            EXPECT_EQ(graph.standard.dataValue(rulesKey), standardBefore) << "the user's own rules stay as they were";
        }
    }
}

TEST(KorvantaApp, ASuiteThatCannotBeOpenedIsTheOneFatalStop)
{
    Graph graph({{QString::fromLatin1(ApplicationController::windowCloseTestKey), true}}, false);
    QString fatal;
    EXPECT_FALSE(graph.create(&fatal));
    EXPECT_EQ(fatal, QStringLiteral("Cannot open experimental rule storage"));
}

TEST(KorvantaApp, NothingStartsBeforeLaunchingAndAGestureThenReachesTheRules)
{
    Graph graph;
    const auto scene = graph.create();
    ASSERT_TRUE(scene);
    EXPECT_EQ(graph.provider->starts, 0);
    EXPECT_FALSE(scene->softwareUpdateController().isAvailable()) << "this bundle names no feed";

    scene->controller().applicationWillFinishLaunching();
    scene->openWindow();
    scene->controller().applicationDidFinishLaunching();
    ASSERT_EQ(graph.provider->starts, 1);

    // Three fingers tap; with nothing stored the built-in rule takes it.
    const double t = graph.scheduler.now();
    graph.provider->deliver({{1, {0.4, 0.5}}, {2, {0.5, 0.5}}, {3, {0.6, 0.5}}}, t);
    graph.provider->deliver({{1, {0.4, 0.5}}, {2, {0.5, 0.5}}, {3, {0.6, 0.5}}}, t + 0.03);
    graph.provider->deliver({}, t + 0.08);
    graph.scheduler.advanceBy(1.0);
    ASSERT_EQ(graph.ran.size(), 1u);
    EXPECT_EQ(graph.ran.front().kind, ActionKind::middleClick);
}

TEST(KorvantaApp, TheWindowShowsTheContentMadeFromTheServicesOnceWhenItIsFirstBuilt)
{
    Graph graph;
    const auto scene = graph.create();
    ASSERT_TRUE(scene);
    int made = 0;
    QPointer<QWidget> content;
    scene->configureWindowContent([&] {
        ++made;
        content = new QWidget;
        return content.data();
    });
    EXPECT_EQ(made, 0) << "nothing is built before the window opens";
    QMainWindow& window = scene->openWindow();
    scene->openWindow();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(window.centralWidget(), content.data());
}

TEST(KorvantaApp, TheProgramWearsItsIconAndItsAboutBoxSaysWhatItIs)
{
    Graph graph({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0.0")},
                 {QStringLiteral("CFBundleVersion"), QStringLiteral("1")}});
    const auto scene = graph.create();
    ASSERT_TRUE(scene);
    QMainWindow& window = scene->openWindow();
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.pixmap(QSize(64, 64)).isNull()) << "the installed icon names every window";
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());

    window.menuBar()->actions().at(0)->menu()->actions().at(0)->trigger();
    auto* about = window.findChild<QMessageBox*>(QStringLiteral("about"));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Korvanta"));
    EXPECT_FALSE(about->iconPixmap().isNull());
    EXPECT_EQ(about->text(), QStringLiteral("Korvanta"));
    EXPECT_TRUE(about->informativeText().startsWith(QStringLiteral("Version 1.0.0 (1)\n\n")))
        << about->informativeText().toStdString();
    EXPECT_GT(about->informativeText().size(), 40) << "a line on what the program does";
    about->close();
}

TEST(KorvantaApp, TheWindowHasTheApplicationMenuAndTheFifteenTilingItems)
{
    Graph graph;
    const auto scene = graph.create();
    ASSERT_TRUE(scene);
    QMainWindow& window = scene->openWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Korvanta"));
    EXPECT_EQ(&scene->openWindow(), &window) << "one window, opened again";

    const auto menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    QStringList application;
    for (QAction* item : menus.at(0)->menu()->actions())
        application.append(item->isSeparator() ? QStringLiteral("—") : item->text());
    EXPECT_EQ(application, (QStringList{"About Korvanta", QString::fromUtf8("Check for Updates…"), "—", "Quit Korvanta"}));
    EXPECT_FALSE(menus.at(0)->menu()->actions().at(1)->isEnabled()) << "no check may start";
    EXPECT_EQ(menus.at(0)->menu()->actions().at(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    EXPECT_EQ(menus.at(1)->text(), QStringLiteral("Window"));
    const auto tiling = menus.at(1)->menu()->actions();
    ASSERT_EQ(tiling.size(), 15);
    EXPECT_EQ(tiling.front()->text(), QStringLiteral("Fill Desktop"));
    EXPECT_EQ(tiling.front()->objectName(), QStringLiteral("_zoomFill:"));
    EXPECT_EQ(tiling.at(6)->text(), QStringLiteral("Return to Previous Size"));
    EXPECT_EQ(tiling.at(6)->objectName(), QStringLiteral("_zoomUntile:"));

    tiling.at(2)->trigger(); // the left half of the screen's work area
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.frameGeometry().left(), area.left());
    EXPECT_EQ(window.frameGeometry().width(), area.width() / 2);
}

TEST(KorvantaApp, EveryTitleOfTheWindowsMenusIsShownAsWritten)
{
    Graph graph;
    const auto scene = graph.create();
    ASSERT_TRUE(scene);
    QMainWindow& window = scene->openWindow();
    QStringList written{"Korvanta", "About Korvanta", QString::fromUtf8("Check for Updates…"), "Quit Korvanta",
                        "Window"};
    for (const auto command : allWindowTilingMenuCommands) {
        const auto& entry = windowTilingMenuCommandEntry(command);
        written << toQString(CommonMacShortcut::actionTitle(entry.keyCode, entry.modifiers).value());
    }
    QStringList shown;
    for (QAction* menu : window.menuBar()->actions()) {
        for (QAction* item : QList<QAction*>{menu} + menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            SCOPED_TRACE(item->text().toStdString());
            // Qt reads "&x" as the mark of an accelerator key, shown underlined without the "&".
            EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty());
            shown << item->iconText();
        }
    }
    EXPECT_EQ(shown, written);
    EXPECT_TRUE(shown.contains(QStringLiteral("Arrange Left & Right")));
}

TEST(KorvantaApp, TheApplicationMenuOffersTheUpdateCheckWhileACheckMayStart)
{
    Graph graph({{QStringLiteral("SUFeedURL"), QStringLiteral("https://updates.example.org/feed.xml")},
                 {QStringLiteral("SUPublicEDKey"), QString::fromLatin1(QByteArray(32, 'k').toBase64())}});
    const auto scene = graph.create();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(graph.updater);
    QMainWindow& window = scene->openWindow();
    QAction* check = window.menuBar()->actions().at(0)->menu()->actions().at(1);
    ASSERT_EQ(check->text(), QString::fromUtf8("Check for Updates…"));
    scene->controller().applicationWillFinishLaunching();
    scene->controller().applicationDidFinishLaunching();

    graph.updater->changeCanCheckForUpdates(true);
    graph.scheduler.settle();
    EXPECT_TRUE(check->isEnabled());
    check->trigger();
    EXPECT_EQ(graph.updater->checkCount, 1);

    graph.updater->changeCanCheckForUpdates(false); // a check is running
    graph.scheduler.settle();
    EXPECT_FALSE(check->isEnabled());
}


// The About box and the Window menu wear the window's appearance; their
// pictures land in screenshots/ of the build tree.
TEST(KorvantaApp, TheAboutBoxAndTheWindowMenuTakeTheWindowsAppearance)
{
    QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
    for (const char* look : {"light", "dark"}) {
        SCOPED_TRACE(look);
        Graph graph({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0.0")},
                     {QStringLiteral("CFBundleVersion"), QStringLiteral("1")}});
        graph.standard.setString(QStringLiteral("appAppearance.v1"), QString::fromLatin1(look));
        const auto scene = graph.create();
        ASSERT_TRUE(scene);
        QMainWindow& window = scene->openWindow();
        window.menuBar()->actions().at(0)->menu()->actions().at(0)->trigger();
        auto* about = window.findChild<QMessageBox*>(QStringLiteral("about"));
        ASSERT_TRUE(about);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        EXPECT_EQ(about->palette().color(QPalette::Window), window.palette().color(QPalette::Window));
        EXPECT_EQ(about->palette().color(QPalette::Window).lightnessF() < 0.5, look == std::string_view("dark"));
        EXPECT_TRUE(about->grab().toImage().save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/about_box_%1.png")
                                                     .arg(QString::fromLatin1(look))));
        about->close();

        QMenu* tiling = window.menuBar()->actions().at(1)->menu();
        tiling->popup(window.geometry().topLeft());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tiling));
        EXPECT_EQ(tiling->palette().color(QPalette::Window), window.palette().color(QPalette::Window));
        EXPECT_TRUE(tiling->grab().toImage().save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/window_menu_%1.png")
                                                      .arg(QString::fromLatin1(look))));
        tiling->close();
    }
}

} // namespace
} // namespace korvanta
