#include "platform/updates/on_demand_updater.h"

#include "fake_updater.h"
#include "platform/defaults/user_defaults.h"
#include "platform/updates/update_check_schedule.h"
#include "virtual_scheduler.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

class NoProfile final : public UpdaterDelegate {
public:
    QStringList allowedSystemProfileKeys(const Updater&) const override { return {}; }
};

// The stand-in over an updater that the test loads, counting the loads.
class OnDemandUpdaterTest : public testing::Test {
protected:
    static constexpr qint64 nowSeconds = 1'800'000'000;

    std::unique_ptr<OnDemandUpdater> make()
    {
        return std::make_unique<OnDemandUpdater>(
            [this](QString* error) -> std::unique_ptr<Updater> {
                ++loads;
                if (loadFails) {
                    *error = QStringLiteral("libkorvanta-updates.so: cannot open shared object file");
                    return nullptr;
                }
                auto updater = std::make_unique<FakeUpdater>(UpdaterConfiguration{}, delegate);
                loaded = updater.get();
                return updater;
            },
            [this](const QString& error) { unavailable.append(error); }, defaults, scheduler,
            [] { return QDateTime::fromSecsSinceEpoch(nowSeconds, Qt::UTC); });
    }

    void setAutomaticChecks(bool enabled, std::optional<double> lastCheckAgo)
    {
        defaults.setBool(QLatin1String(UpdateCheckSchedule::automaticChecksKey), enabled);
        if (lastCheckAgo)
            defaults.setDouble(QLatin1String(UpdateCheckSchedule::lastCheckTimeKey), double(nowSeconds) - *lastCheckAgo);
    }

    QTemporaryDir directory;
    UserDefaults defaults{QStringLiteral("updates"), directory.path()};
    VirtualScheduler scheduler;
    NoProfile delegate;
    int loads = 0;
    bool loadFails = false;
    FakeUpdater* loaded = nullptr;
    QStringList unavailable;
};

TEST_F(OnDemandUpdaterTest, NothingIsLoadedUntilTheUserAsksForACheckWhichThenGoesToTheUpdater)
{
    auto updater = make();
    QSignalSpy canCheck(updater.get(), &Updater::canCheckForUpdatesChanged);
    updater->start();
    EXPECT_TRUE(updater->canCheckForUpdates());
    EXPECT_FALSE(updater->automaticallyChecksForUpdates());
    EXPECT_EQ(canCheck.count(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "automatic checks are off";
    scheduler.advanceBy(3 * UpdateCheckSchedule::checkInterval);
    EXPECT_EQ(loads, 0);

    updater->checkForUpdates();
    ASSERT_EQ(loads, 1);
    EXPECT_EQ(loaded->startCount, 1);
    EXPECT_EQ(loaded->checkCount, 1);
    EXPECT_FALSE(updater->canCheckForUpdates()) << "the updater's own flag, a check running";

    loaded->changeCanCheckForUpdates(true);
    EXPECT_TRUE(updater->canCheckForUpdates());
    updater->checkForUpdates();
    EXPECT_EQ(loads, 1) << "loaded once";
    EXPECT_EQ(loaded->checkCount, 2);
}

// The automatic check loads the updater when it is due, a day after the
// last check, and the updater, started, runs it.
TEST_F(OnDemandUpdaterTest, AnAutomaticCheckLoadsTheUpdaterOnlyWhenItIsDue)
{
    struct Case {
        const char* name;
        std::optional<double> lastCheckAgo;
        double due;
    };
    const Case cases[] = {
        {"never checked", std::nullopt, 0},
        {"an hour ago", 3600, UpdateCheckSchedule::checkInterval - 3600},
        {"in the future", -7200, UpdateCheckSchedule::checkInterval},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        loads = 0;
        setAutomaticChecks(true, test.lastCheckAgo);
        if (!test.lastCheckAgo)
            defaults.remove(QLatin1String(UpdateCheckSchedule::lastCheckTimeKey));
        auto updater = make();
        updater->start();
        EXPECT_TRUE(updater->automaticallyChecksForUpdates());
        EXPECT_EQ(loads, 0) << "loaded at start";
        if (test.due > 0) {
            scheduler.advanceBy(test.due - 1);
            EXPECT_EQ(loads, 0) << "loaded before the check was due";
            scheduler.advanceBy(1);
        } else {
            scheduler.advanceBy(0);
        }
        ASSERT_EQ(loads, 1);
        EXPECT_EQ(loaded->startCount, 1);
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

TEST_F(OnDemandUpdaterTest, SwitchingAutomaticChecksBeforeALoadKeepsTheSettingAndTheSchedule)
{
    setAutomaticChecks(false, 3600);
    auto updater = make();
    QSignalSpy automatic(updater.get(), &Updater::automaticallyChecksForUpdatesChanged);
    updater->start();

    updater->setAutomaticallyChecksForUpdates(true);
    EXPECT_EQ(defaults.boolValue(QLatin1String(UpdateCheckSchedule::automaticChecksKey)), true);
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
    EXPECT_EQ(automatic.count(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    updater->setAutomaticallyChecksForUpdates(false);
    EXPECT_EQ(defaults.boolValue(QLatin1String(UpdateCheckSchedule::automaticChecksKey)), false);
    EXPECT_EQ(automatic.count(), 2);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(loads, 0);

    // Once loaded, the updater keeps the setting and announces its changes.
    updater->checkForUpdates();
    ASSERT_EQ(loads, 1);
    updater->setAutomaticallyChecksForUpdates(true);
    EXPECT_EQ(loaded->automaticCheckWrites, 1);
    loaded->changeAutomaticallyChecksForUpdates(true);
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
}

TEST_F(OnDemandUpdaterTest, AnUpdaterThatCannotLoadIsToldOnTheUsersCheckAndTriedAgainOnTheNext)
{
    loadFails = true;
    setAutomaticChecks(true, std::nullopt);
    auto updater = make();
    updater->start();
    scheduler.advanceBy(0);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(unavailable.isEmpty()) << "an automatic check that cannot run stays silent";

    updater->checkForUpdates();
    EXPECT_EQ(loads, 2);
    ASSERT_EQ(unavailable.size(), 1);
    EXPECT_TRUE(unavailable.front().contains(QLatin1String("cannot open")));
    EXPECT_TRUE(updater->canCheckForUpdates()) << "the user may try again";

    loadFails = false;
    updater->checkForUpdates();
    EXPECT_EQ(loads, 3);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->checkCount, 1);
}

} // namespace
} // namespace korvanta
