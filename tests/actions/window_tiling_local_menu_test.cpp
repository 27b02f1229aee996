#include "actions/application_menu_registry.h"
#include "actions/window_tiling_executor.h"

#include "fake_accessibility.h"
#include "virtual_scheduler.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace korvanta {
namespace {

// The program's own main window with a Window menu whose tiling items sit in
// a submenu, as the application shell builds it.
class OwnMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QMainWindow>();
        QMenu* windowMenu = m_window->menuBar()->addMenu(QStringLiteral("Window"));
        windowMenu->addAction(QStringLiteral("Minimize"));
        m_tilingMenu = windowMenu->addMenu(QStringLiteral("Move & Resize"));
        for (const auto command : allWindowTilingMenuCommands) {
            QAction* item = m_tilingMenu->addAction(QString::fromLatin1(rawValue(command).data()));
            item->setObjectName(QString::fromLatin1(rawValue(command).data()));
            QObject::connect(item, &QAction::triggered, [this, command] { ++m_triggered[command]; });
            m_items[command] = item;
        }
        ApplicationMenuRegistry::setMainWindow(m_window.get());
    }

    void TearDown() override { ApplicationMenuRegistry::setMainWindow(nullptr); }

    std::unique_ptr<QMainWindow> m_window;
    QMenu* m_tilingMenu = nullptr;
    std::map<WindowTilingMenuCommand, QAction*> m_items;
    std::map<WindowTilingMenuCommand, int> m_triggered;
};

TEST_F(OwnMenuTest, EachCommandTriggersItsOwnItemInTheSubmenu)
{
    for (const auto command : allWindowTilingMenuCommands) {
        SCOPED_TRACE(std::string(rawValue(command)));
        EXPECT_TRUE(WindowTilingExecutor::executeLocalMenuCommand(command));
        EXPECT_EQ(m_triggered[command], 1);
    }
    int total = 0;
    for (const auto& [command, count] : m_triggered)
        total += count;
    EXPECT_EQ(total, 15);
}

TEST_F(OwnMenuTest, ADisabledItemIsNotTriggered)
{
    m_items[WindowTilingMenuCommand::left]->setEnabled(false);
    EXPECT_FALSE(WindowTilingExecutor::executeLocalMenuCommand(WindowTilingMenuCommand::left));
    EXPECT_EQ(m_triggered[WindowTilingMenuCommand::left], 0);
}

TEST_F(OwnMenuTest, MenusUpdateThemselvesBeforeTheSearch)
{
    // A menu that builds its items only when it is about to show.
    QMenu* dynamic = m_window->menuBar()->addMenu(QStringLiteral("Arrange"));
    int built = 0;
    QObject::connect(dynamic, &QMenu::aboutToShow, [&] {
        if (built++ > 0)
            return;
        QAction* item = dynamic->addAction(QStringLiteral("Fill"));
        item->setObjectName(QStringLiteral("_zoomFill:"));
    });
    delete m_items[WindowTilingMenuCommand::fill];
    EXPECT_TRUE(WindowTilingExecutor::executeLocalMenuCommand(WindowTilingMenuCommand::fill));
    EXPECT_GE(built, 1);
}

TEST_F(OwnMenuTest, AnItemDeeperThanTwelveLevelsIsNotFound)
{
    delete m_items[WindowTilingMenuCommand::center];
    auto placeAtDepth = [&](int depth) {
        // Depth 0 is the menu bar; each submenu is one level deeper.
        QMenu* menu = m_window->menuBar()->addMenu(QStringLiteral("Nested"));
        for (int level = 2; level <= depth; ++level)
            menu = menu->addMenu(QStringLiteral("Level %1").arg(level));
        QAction* item = menu->addAction(QStringLiteral("Center"));
        item->setObjectName(QStringLiteral("_zoomCenter:"));
        return menu;
    };
    QMenu* deep = placeAtDepth(13);
    EXPECT_FALSE(WindowTilingExecutor::executeLocalMenuCommand(WindowTilingMenuCommand::center));
    delete deep->actions().first();
    placeAtDepth(12);
    EXPECT_TRUE(WindowTilingExecutor::executeLocalMenuCommand(WindowTilingMenuCommand::center));
}

TEST_F(OwnMenuTest, WithThisProgramInFrontTheOwnMenuIsUsedAndTheLayerIsNotAsked)
{
    FakeAccessibility accessibility;
    accessibility.frontmost = ProcessId(QCoreApplication::applicationPid());
    accessibility.trusted = false;
    VirtualScheduler clock;
    EXPECT_TRUE(WindowTilingExecutor::execute(WindowTilingMenuCommand::topAndQuarters, accessibility, clock));
    EXPECT_EQ(m_triggered[WindowTilingMenuCommand::topAndQuarters], 1);
    EXPECT_TRUE(accessibility.requests.empty());
}

TEST_F(OwnMenuTest, NothingWithoutARegisteredWindow)
{
    m_window.reset();
    EXPECT_EQ(ApplicationMenuRegistry::mainWindow(), nullptr);
    EXPECT_FALSE(WindowTilingExecutor::executeLocalMenuCommand(WindowTilingMenuCommand::left));
}

TEST_F(OwnMenuTest, NothingForAWindowWithoutAMenuBarAndNoneIsAdded)
{
    QMainWindow bare;
    ApplicationMenuRegistry::setMainWindow(&bare);
    EXPECT_FALSE(WindowTilingExecutor::executeLocalMenuCommand(WindowTilingMenuCommand::left));
    EXPECT_EQ(bare.menuWidget(), nullptr);
}

} // namespace
} // namespace korvanta
