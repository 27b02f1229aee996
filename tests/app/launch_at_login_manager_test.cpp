#include "app/launch_at_login_manager.h"

#include "fake_login_item_service.h"
#include "fake_workspace.h"
#include "platform/loginitems/xdg_autostart_login_item_service.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

struct State {
    bool isEnabled;
    bool requiresApproval;
    std::optional<QString> errorMessage;
    friend bool operator==(const State&, const State&) = default;
    friend void PrintTo(const State& state, std::ostream* out)
    {
        *out << "{enabled " << state.isEnabled << ", approval " << state.requiresApproval << ", message "
             << state.errorMessage.value_or(QStringLiteral("none")).toStdString() << "}";
    }
};

State stateOf(const LaunchAtLoginManager& manager)
{
    return {manager.isEnabled(), manager.requiresApproval(), manager.errorMessage()};
}

const QString denied = QStringLiteral("The login item could not be changed.");

TEST(LaunchAtLoginManagerTest, ReadsTheDesktopsStatusWhenCreatedAndOnEveryRefresh)
{
    struct Row {
        const char* name;
        LoginItemStatus status;
        State state;
    };
    const Row rows[] = {
        {"enabled", LoginItemStatus::enabled, {true, false, {}}},
        {"waiting for approval", LoginItemStatus::requiresApproval, {false, true, {}}},
        {"not registered", LoginItemStatus::notRegistered, {false, false, {}}},
        {"not found", LoginItemStatus::notFound, {false, false, {}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLoginItemService service;
        service.currentStatus = row.status;
        LaunchAtLoginManager created(service);
        EXPECT_EQ(stateOf(created), row.state);

        FakeLoginItemService later;
        LaunchAtLoginManager refreshed(later);
        later.currentStatus = row.status;
        refreshed.refresh();
        EXPECT_EQ(stateOf(refreshed), row.state);
    }
}

TEST(LaunchAtLoginManagerTest, ShowsWhatTheDesktopReportsAfterAChangeNotWhatWasAsked)
{
    FakeLoginItemService service;
    service.statusAfterRegistering = LoginItemStatus::requiresApproval;
    LaunchAtLoginManager manager(service);
    manager.setEnabled(true);
    EXPECT_EQ(stateOf(manager), (State{false, true, {}}));

    service.currentStatus = LoginItemStatus::enabled;
    manager.refresh();
    EXPECT_EQ(stateOf(manager), (State{true, false, {}}));
    manager.setEnabled(false);
    EXPECT_EQ(stateOf(manager), (State{false, false, {}}));

    // The request is made even when the state already matches.
    manager.setEnabled(false);
    service.statusAfterRegistering = LoginItemStatus::enabled;
    manager.setEnabled(true);
    manager.setEnabled(true);
    EXPECT_EQ(service.registrations, 3);
    EXPECT_EQ(service.unregistrations, 2);
    EXPECT_EQ(stateOf(manager), (State{true, false, {}}));
}

TEST(LaunchAtLoginManagerTest, KeepsAFailureUntilTheNextChangeButNotPastIt)
{
    FakeLoginItemService service;
    service.currentStatus = LoginItemStatus::enabled;
    service.unregisterFailure = denied;
    LaunchAtLoginManager manager(service);
    QSignalSpy messages(&manager, &LaunchAtLoginManager::errorMessageChanged);

    manager.setEnabled(false);
    EXPECT_EQ(stateOf(manager), (State{true, false, denied}));
    EXPECT_EQ(service.unregistrations, 1);

    service.currentStatus = LoginItemStatus::notRegistered;
    manager.refresh();
    EXPECT_EQ(stateOf(manager), (State{false, false, denied}));

    service.unregisterFailure.reset();
    manager.setEnabled(false);
    EXPECT_EQ(stateOf(manager), (State{false, false, {}}));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0][0].value<std::optional<QString>>(), denied);
    EXPECT_EQ(messages[1][0].value<std::optional<QString>>(), std::nullopt);

    service.registerFailure = denied;
    manager.setEnabled(true);
    manager.setEnabled(true);
    EXPECT_EQ(service.registrations, 2);
    EXPECT_EQ(stateOf(manager), (State{false, false, denied}));
}

TEST(LaunchAtLoginManagerTest, OpeningTheSettingsChangesNothingUntilTheNextRefresh)
{
    FakeLoginItemService service;
    service.currentStatus = LoginItemStatus::requiresApproval;
    LaunchAtLoginManager manager(service);
    QSignalSpy enabled(&manager, &LaunchAtLoginManager::isEnabledChanged);
    QSignalSpy approval(&manager, &LaunchAtLoginManager::requiresApprovalChanged);

    manager.openLoginItemSettings();
    service.currentStatus = LoginItemStatus::enabled;
    EXPECT_EQ(service.settingsOpenings, 1);
    EXPECT_EQ(stateOf(manager), (State{false, true, {}}));
    EXPECT_EQ(enabled.size() + approval.size(), 0);

    manager.refresh();
    EXPECT_EQ(stateOf(manager), (State{true, false, {}}));
    ASSERT_EQ(enabled.size(), 1);
    EXPECT_TRUE(enabled[0][0].toBool());
    ASSERT_EQ(approval.size(), 1);
    EXPECT_FALSE(approval[0][0].toBool());
    // A refresh that finds the same state announces nothing.
    manager.refresh();
    EXPECT_EQ(enabled.size() + approval.size(), 2);
}

// The real autostart entry under a configuration home of the test's own.
TEST(LaunchAtLoginManagerTest, SwitchesTheAutostartEntryOfTheConfigurationHome)
{
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    FakeWorkspace workspace;
    XdgAutostartLoginItemService service(XdgAutostartLoginItemService::defaultAutostartDirectory(),
                                         QStringLiteral("/opt/Korvanta Test/korvanta"), workspace);
    qputenv("XDG_CONFIG_HOME", saved);
    const QString entry = home.path() + "/autostart/com.velmor.korvanta.desktop";
    ASSERT_EQ(service.filePath(), entry);

    LaunchAtLoginManager manager(service);
    EXPECT_EQ(stateOf(manager), (State{false, false, {}}));
    manager.setEnabled(true);
    EXPECT_EQ(stateOf(manager), (State{true, false, {}}));
    EXPECT_TRUE(QFileInfo(entry).isFile());
    EXPECT_TRUE(LaunchAtLoginManager(service).isEnabled());

    manager.setEnabled(false);
    EXPECT_EQ(stateOf(manager), (State{false, false, {}}));
    EXPECT_FALSE(QFileInfo::exists(entry));

    // A folder in the entry's place: the switch stays off and says why, until
    // the next change.
    ASSERT_TRUE(QDir().mkpath(entry));
    manager.setEnabled(true);
    EXPECT_FALSE(manager.isEnabled());
    ASSERT_TRUE(manager.errorMessage());
    EXPECT_TRUE(manager.errorMessage()->contains(entry)) << manager.errorMessage()->toStdString();
    manager.refresh();
    EXPECT_TRUE(manager.errorMessage());
    ASSERT_TRUE(QDir(entry).removeRecursively());
    manager.setEnabled(true);
    EXPECT_EQ(stateOf(manager), (State{true, false, {}}));
}

} // namespace
} // namespace korvanta
