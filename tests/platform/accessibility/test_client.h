#pragma once

#include "platform/accessibility/window_tiling_layout.h"

#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace korvanta {

// The test client process (test_client.cpp) and what a test asks of the
// desktop about its windows, on a connection of the test's own.
class TestClient {
public:
    // Starts the client and waits until its windows are up; absent on failure.
    static std::unique_ptr<TestClient> start(const QStringList& arguments);
    ~TestClient();

    std::int32_t processId() const { return std::int32_t(m_process.processId()); }
    const std::vector<xcb_window_t>& windows() const { return m_windows; }
    QProcess& process() { return m_process; }

    // Stops and resumes the client, as a hung application.
    void freeze();
    void thaw();

    // The window's outer frame as the desktop shows it.
    std::optional<WindowRect> frame(xcb_window_t window);
    // Waits, in short steps, until the frame is `expected`; the last frame seen.
    std::optional<WindowRect> waitForFrame(xcb_window_t window, const WindowRect& expected,
                                           std::chrono::milliseconds timeout);
    std::optional<WindowRect> workArea();

private:
    TestClient();
    QProcess m_process;
    std::vector<xcb_window_t> m_windows;
    xcb_connection_t* m_connection = nullptr;
    bool m_frozen = false;
};

// Polls `condition` in short steps until it holds or the time is up.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace korvanta
