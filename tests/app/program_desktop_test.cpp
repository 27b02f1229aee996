// The installed program on the test desktop: installed into a temporary
// folder with the stand-in touchpad library beside it under the real
// library's name, started as a user would start it, and watched from outside
// through the X server.

#include "desktop_test.h"
#include "installed_program.h"
#include "platform/workspace/desktop_entry.h"
#include "qt_test_printers.h"
#include "test_window.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

// What the test sees of the desktop: the window tree, the windows' owners and
// states, and a mouse of its own (XTEST).
class Desktop {
public:
    Desktop()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~Desktop() { xcb_disconnect(m_connection); }

    // Every window below the root, each with its parent.
    std::vector<std::pair<xcb_window_t, xcb_window_t>> tree()
    {
        std::vector<std::pair<xcb_window_t, xcb_window_t>> windows;
        std::vector<xcb_window_t> pending{m_root};
        while (!pending.empty()) {
            const xcb_window_t parent = pending.back();
            pending.pop_back();
            auto* reply = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr);
            if (!reply)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(reply);
            for (int i = 0; i < xcb_query_tree_children_length(reply); ++i) {
                windows.emplace_back(children[i], parent);
                pending.push_back(children[i]);
            }
            std::free(reply);
        }
        return windows;
    }

    std::optional<std::uint32_t> pid(xcb_window_t window)
    {
        const QByteArray value = property(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        if (value.size() != 4)
            return std::nullopt;
        std::uint32_t pid = 0;
        std::memcpy(&pid, value.constData(), 4);
        return pid;
    }

    QByteArray name(xcb_window_t window) { return property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING")); }

    // The window the window manager has made active.
    xcb_window_t activeWindow()
    {
        const QByteArray value = property(m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        xcb_window_t window = XCB_NONE;
        if (value.size() == 4)
            std::memcpy(&window, value.constData(), 4);
        return window;
    }

    // WM_CLASS: instance, then class.
    QByteArray windowClass(xcb_window_t window) { return property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING); }

    bool isViewable(xcb_window_t window)
    {
        auto* reply = xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window),
                                                      nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }

    // A popup of the process is on screen, such as its tray menu.
    bool showsPopup(std::uint32_t process)
    {
        for (const auto& [window, parent] : tree()) {
            if (pid(window) != process)
                continue;
            auto* reply = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            const bool popup = reply && reply->override_redirect && reply->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(reply);
            if (popup)
                return true;
        }
        return false;
    }

    std::optional<std::pair<int, int>> size(xcb_window_t window)
    {
        auto* reply = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!reply)
            return std::nullopt;
        const std::pair<int, int> result{reply->width, reply->height};
        std::free(reply);
        return result;
    }

    // The program's icon embedded in the tray: a window of the process
    // somewhere below the tray's own window.
    std::optional<xcb_window_t> trayIconOf(std::uint32_t process)
    {
        const auto windows = tree();
        auto parentOf = [&](xcb_window_t window) -> xcb_window_t {
            for (const auto& [child, parent] : windows) {
                if (child == window)
                    return parent;
            }
            return XCB_NONE;
        };
        for (const auto& [window, parent] : windows) {
            if (pid(window) != process)
                continue;
            for (xcb_window_t up = parent; up != XCB_NONE && up != m_root; up = parentOf(up)) {
                if (windowClass(up).contains("trayer"))
                    return window;
            }
        }
        return std::nullopt;
    }

    // The program's configuration window, mapped or not: the only large one.
    std::optional<xcb_window_t> configurationWindowOf(std::uint32_t process)
    {
        for (const auto& [window, parent] : tree()) {
            const auto extent = size(window);
            if (pid(window) == process && extent && extent->first > 200 && extent->second > 200)
                return window;
        }
        return std::nullopt;
    }

    void click(xcb_window_t window, std::uint8_t button)
    {
        auto* at = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        const auto extent = size(window);
        ASSERT_TRUE(at && extent);
        const int x = at->dst_x + extent->first / 2;
        const int y = at->dst_y + extent->second / 2;
        std::free(at);
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(x),
                            std::int16_t(y), 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

    void key(std::uint8_t keycode)
    {
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name),
                                            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        auto* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 256), nullptr);
        if (!reply)
            return {};
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

class ProgramDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_FALSE(InstalledProgram::installed().isEmpty()) << "cmake --install failed";
    }

    static constexpr char ordinaryLaunch[] = R"({"hasCompletedFirstLaunch.v1":{"bool":true}})";
    static constexpr std::uint8_t downKey = 116;
    static constexpr std::uint8_t upKey = 111;

    // Opens the tray menu with a right click on the icon and chooses the item
    // that one press of `key` reaches from no selection.
    void chooseInTrayMenu(xcb_window_t icon, std::uint32_t process, std::uint8_t key)
    {
        desktop.click(icon, 3);
        ASSERT_TRUE(waitUntil([&] { return desktop.showsPopup(process); }, 3s)) << "a right click opened no menu";
        // The menu takes the keyboard a moment after it shows.
        QThread::msleep(300);
        constexpr std::uint8_t enter = 36;
        desktop.key(key);
        desktop.key(enter);
    }

    Desktop desktop;
    InstalledProgram program;
};

TEST_F(ProgramDesktopTest, TheIconDocksInTheTrayAndALeftClickTogglesTheWindow)
{
    ASSERT_TRUE(program.store(ordinaryLaunch));
    QProcess* korvanta = program.start();
    const auto process = std::uint32_t(korvanta->processId());
    std::optional<xcb_window_t> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = desktop.trayIconOf(process)).has_value(); }, 10s))
        << "no window of the program is embedded in the tray";
    EXPECT_TRUE(waitUntil([&] { return desktop.name(*icon) == "Korvanta, gestures enabled"; }, 3s))
        << "the tray reads the icon's label from its window: " << desktop.name(*icon).toStdString();

    // The program's launch is over once its icon docks.
    EXPECT_FALSE(desktop.configurationWindowOf(process)) << "an ordinary launch built the window";

    desktop.click(*icon, 1);
    std::optional<xcb_window_t> window;
    ASSERT_TRUE(waitUntil([&] { return (window = desktop.configurationWindowOf(process)).has_value(); }, 5s))
        << "a left click built no window";
    EXPECT_TRUE(waitUntil([&] { return desktop.isViewable(*window); }, 3s)) << "a left click shows the window";
    EXPECT_TRUE(waitUntil([&] { return desktop.activeWindow() == *window; }, 3s))
        << "the window manager made the window active";
    desktop.click(*icon, 1);
    EXPECT_TRUE(waitUntil([&] { return !desktop.isViewable(*window); }, 3s)) << "and the next one hides it";
}

TEST_F(ProgramDesktopTest, TheFirstLaunchOpensTheWindow)
{
    QProcess* korvanta = program.start();
    const auto process = std::uint32_t(korvanta->processId());
    std::optional<xcb_window_t> window;
    EXPECT_TRUE(waitUntil(
        [&] { return (window = desktop.configurationWindowOf(process)).has_value() && desktop.isViewable(*window); },
        10s))
        << "the first launch showed no window";
}

QByteArray mapsOf(std::uint32_t process)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

constexpr const char* updateLibraries[] = {"libQt6Network", "libssl", "libcrypto", "libgnutls", "libarchive",
                                           "libsodium", "libkrb5", "libproxy", "libxml2", "libkorvanta-updates"};

// The update machinery stays out of the program until a check runs, with a
// feed configured as a release is, or without.
TEST_F(ProgramDesktopTest, TheLaunchMapsNoNetworkTlsArchiveOrSignatureLibrary)
{
    for (const bool withFeed : {false, true}) {
        SCOPED_TRACE(withFeed ? "with a feed" : "without a feed");
        InstalledProgram installed;
        ASSERT_TRUE(installed.store(ordinaryLaunch));
        QProcess* korvanta = withFeed ? installed.start(InstalledProgram::programWithFeed()) : installed.start();
        const auto process = std::uint32_t(korvanta->processId());
        ASSERT_TRUE(
            waitUntil([&] { return installed.touchpadStarted() && desktop.trayIconOf(process).has_value(); }, 10s));

        const QByteArray mapped = mapsOf(process);
        ASSERT_TRUE(mapped.contains("libQt6Widgets")) << "not the program's maps";
        for (const char* library : updateLibraries)
            EXPECT_FALSE(mapped.contains(library)) << library << " is mapped at launch";
        installed.stop();
    }
}

TEST_F(ProgramDesktopTest, ACheckForUpdatesLoadsTheUpdater)
{
    ASSERT_TRUE(program.store(ordinaryLaunch));
    QProcess* korvanta = program.start(InstalledProgram::programWithFeed());
    const auto process = std::uint32_t(korvanta->processId());
    std::optional<xcb_window_t> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = desktop.trayIconOf(process)).has_value(); }, 10s));
    ASSERT_FALSE(mapsOf(process).contains("libkorvanta-updates"));

    // Two up from no selection: past Quit to "Check for Updates…".
    desktop.click(*icon, 3);
    ASSERT_TRUE(waitUntil([&] { return desktop.showsPopup(process); }, 3s)) << "a right click opened no menu";
    QThread::msleep(300);
    constexpr std::uint8_t enter = 36;
    desktop.key(upKey);
    desktop.key(upKey);
    desktop.key(enter);
    EXPECT_TRUE(waitUntil([&] { return mapsOf(process).contains("libkorvanta-updates"); }, 5s))
        << "the check did not load the updater";
    EXPECT_TRUE(mapsOf(process).contains("libQt6Network"));
}

// An update replaces only a folder the install rules marked as Korvanta's
// own, and a release, a copy of that folder, shows its version by the
// information dictionary it carries.
TEST_F(ProgramDesktopTest, TheProgramsFolderIsMarkedAsKorvantasOwnAndNamesItsVersion)
{
    const QDir folder(QDir(InstalledProgram::installed()).filePath(QStringLiteral("lib/korvanta")));
    const QFileInfo marker(folder.filePath(QStringLiteral(".korvanta-installation")));
    EXPECT_TRUE(marker.isFile() && !marker.isSymLink());
    QFile information(folder.filePath(QStringLiteral("Info.json")));
    ASSERT_TRUE(information.open(QIODevice::ReadOnly));
    const QJsonValue version = QJsonDocument::fromJson(information.readAll()).object().value(QLatin1String("CFBundleVersion"));
    EXPECT_TRUE(version.isString() && !version.toString().isEmpty());
}

TEST_F(ProgramDesktopTest, TheApplicationMenusEntryStartsTheInstalledProgram)
{
    const QDir prefix(InstalledProgram::installed());
    const auto command =
        desktopEntryCommand(prefix.filePath(QStringLiteral("share/applications/com.velmor.korvanta.desktop")), {});
    ASSERT_TRUE(command) << "the installed entry starts nothing";
    EXPECT_EQ(command->program, prefix.filePath(QStringLiteral("bin/korvanta")))
        << "the entry names a command outside this installation";
    ASSERT_TRUE(program.store(ordinaryLaunch));
    program.start(command->program);
    EXPECT_TRUE(waitUntil([&] { return program.touchpadStarted(); }, 10s)) << "the entry's command did not start";
}

TEST_F(ProgramDesktopTest, AThreeFingerTapClicksTheMiddleButtonUntilRecognitionIsSwitchedOffInTheTrayMenu)
{
    ASSERT_TRUE(program.store(ordinaryLaunch));
    QProcess* korvanta = program.start();
    const auto process = std::uint32_t(korvanta->processId());
    ASSERT_TRUE(waitUntil([&] { return program.touchpadStarted(); }, 10s)) << "the touchpad was not started";
    std::optional<xcb_window_t> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = desktop.trayIconOf(process)).has_value(); }, 10s));

    auto target = TestWindow::createFocused(3s);
    ASSERT_TRUE(target) << "the test window was not mapped and focused";
    ASSERT_TRUE(program.tap());
    // With nothing stored, the built-in rule turns the tap into a middle click.
    const auto press = target->nextInput(3s);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->type, XCB_BUTTON_PRESS);
    EXPECT_EQ(press->detail, 2);
    const auto release = target->nextInput(1s);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->type, XCB_BUTTON_RELEASE);

    // The tray menu's first item is the switch.
    ASSERT_NO_FATAL_FAILURE(chooseInTrayMenu(*icon, process, downKey));
    ASSERT_TRUE(waitUntil(
        [&] {
            QFile file(program.settings());
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(R"("gesturesEnabled":{"bool":false})");
        },
        3s))
        << "the menu's switch did not turn recognition off";

    auto quiet = TestWindow::createFocused(3s);
    ASSERT_TRUE(quiet);
    program.tap();
    EXPECT_FALSE(quiet->nextInput(1500ms).has_value()) << "a tap while recognition is off clicked";
}

TEST_F(ProgramDesktopTest, ASecondStartShowsTheRunningProgramsWindowAndEnds)
{
    ASSERT_TRUE(program.store(ordinaryLaunch));
    QProcess* first = program.start();
    const auto process = std::uint32_t(first->processId());
    ASSERT_TRUE(waitUntil([&] { return desktop.trayIconOf(process).has_value(); }, 10s));

    QProcess* second = program.start();
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    std::optional<xcb_window_t> window;
    EXPECT_TRUE(waitUntil(
        [&] { return (window = desktop.configurationWindowOf(process)).has_value() && desktop.isViewable(*window); },
        5s))
        << "the running program showed no window";
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProgramDesktopTest, QuitInTheTrayMenuEndsTheProgramCleanly)
{
    ASSERT_TRUE(program.store(ordinaryLaunch));
    QProcess* korvanta = program.start();
    const auto process = std::uint32_t(korvanta->processId());
    ASSERT_TRUE(waitUntil([&] { return program.touchpadStarted(); }, 10s));
    std::optional<xcb_window_t> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = desktop.trayIconOf(process)).has_value(); }, 10s));

    // Up from no selection reaches the last item, Quit.
    ASSERT_NO_FATAL_FAILURE(chooseInTrayMenu(*icon, process, upKey));
    ASSERT_TRUE(korvanta->waitForFinished(5000)) << "the program did not end";
    EXPECT_EQ(korvanta->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(korvanta->exitCode(), 0);
}

} // namespace
} // namespace korvanta
