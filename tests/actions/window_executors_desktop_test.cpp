#include "actions/window_close_executor.h"
#include "actions/window_tiling_executor.h"
#include "platform/accessibility/ewmh_accessibility.h"
#include "platform/dispatch/scheduler.h"
#include "platform/x11/shared_x_connection.h"

#include "desktop_test.h"
#include "test_client.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace korvanta {

void PrintTo(const WindowRect& r, std::ostream* os)
{
    *os << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {

using namespace std::chrono_literals;

// The executors against real windows of another process on the test desktop.
class WindowExecutorsDesktopTest : public DesktopTest {
protected:
    std::unique_ptr<TestClient> start(const QStringList& arguments = {})
    {
        auto client = TestClient::start(arguments);
        EXPECT_TRUE(client) << "the test client did not come up";
        return client;
    }

    // The client keeps running with every window it had: nothing was closed.
    static void expectUntouched(TestClient& client)
    {
        EXPECT_FALSE(client.process().waitForFinished(300)) << "a window was closed";
        for (const xcb_window_t window : client.windows())
            EXPECT_TRUE(client.frame(window).has_value()) << "window " << window;
    }

    bool tile(WindowTilingMenuCommand command)
    {
        return WindowTilingExecutor::execute(command, m_accessibility, Scheduler::main());
    }

    SharedXConnection m_connection;
    EwmhAccessibility m_accessibility{m_connection};
};

TEST_F(WindowExecutorsDesktopTest, ClosesTheFocusedWindowOfAnotherApplication)
{
    auto client = start();
    ASSERT_TRUE(client);
    EXPECT_TRUE(WindowCloseExecutor::execute(m_accessibility));
    ASSERT_TRUE(client->process().waitForFinished(3000)) << "the window was not asked to close";
    EXPECT_EQ(client->process().exitCode(), 0);
}

TEST_F(WindowExecutorsDesktopTest, LeavesMinimisedWindowsSheetsAndDialogsAlone)
{
    const QStringList cases[] = {{"--minimize"}, {"--modal-child"}, {"--dialog"}, {"--no-close"}};
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        auto client = start(arguments);
        ASSERT_TRUE(client);
        EXPECT_FALSE(WindowCloseExecutor::execute(m_accessibility));
        expectUntouched(*client);
    }
}

TEST_F(WindowExecutorsDesktopTest, TilesTheFocusedWindowAndReturnsItToItsPreviousSize)
{
    auto client = start({"--windows", "2"});
    ASSERT_TRUE(client);
    const xcb_window_t other = client->windows()[0];
    const xcb_window_t focused = client->windows()[1];
    const auto area = client->workArea();
    const auto original = client->frame(focused);
    ASSERT_TRUE(area && original);
    const WindowRect leftHalf{area->x, area->y, area->width / 2, area->height};
    const WindowRect topRightQuarter{area->x + area->width / 2, area->y, area->width - area->width / 2,
                                     area->height / 2};

    EXPECT_TRUE(tile(WindowTilingMenuCommand::left));
    EXPECT_EQ(client->waitForFrame(focused, leftHalf, 3s), leftHalf);

    EXPECT_TRUE(tile(WindowTilingMenuCommand::leftAndQuarters));
    EXPECT_EQ(client->waitForFrame(other, topRightQuarter, 3s), topRightQuarter);
    EXPECT_EQ(client->frame(focused), leftHalf);

    EXPECT_TRUE(tile(WindowTilingMenuCommand::previousSize));
    EXPECT_EQ(client->waitForFrame(focused, *original, 3s), *original);
}

TEST_F(WindowExecutorsDesktopTest, AnApplicationThatStopsAnsweringIsGivenUpWithinTheTimeOuts)
{
    auto client = start();
    ASSERT_TRUE(client);
    const auto frame = client->frame(client->windows().front());
    client->freeze();

    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(tile(WindowTilingMenuCommand::left));
    const auto tiling = std::chrono::steady_clock::now() - started;
    // The whole search's half second, plus at most one call's share.
    EXPECT_LT(tiling, 650ms + 150ms);

    started = std::chrono::steady_clock::now();
    EXPECT_FALSE(WindowCloseExecutor::execute(m_accessibility));
    const auto closing = std::chrono::steady_clock::now() - started;
    // The focused and the main window are each asked for once, each within
    // the half-second limit.
    EXPECT_LT(closing, 2 * 500ms + 300ms);

    client->thaw();
    expectUntouched(*client);
    EXPECT_EQ(client->frame(client->windows().front()), frame);
}

} // namespace
} // namespace korvanta
