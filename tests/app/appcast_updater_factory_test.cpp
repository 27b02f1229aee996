#include "app/appcast_updater_factory.h"
#include "app/software_update_controller.h"

#include "fake_workspace.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"
#include "platform/updates/update_check_schedule.h"
#include "virtual_scheduler.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(AppcastUpdaterFactory, GivesTheControllerTheLinuxUpdaterWithTheStoredSetting)
{
    QTemporaryDir config;
    UserDefaults defaults(QStringLiteral("com.velmor.korvanta"), config.path());
    defaults.setBool(QLatin1String(UpdateCheckSchedule::automaticChecksKey), true);
    FakeWorkspace workspace;
    VirtualScheduler scheduler;
    const AppBundle bundle({
        {QStringLiteral("CFBundleVersion"), QStringLiteral("10")},
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0")},
        {QLatin1String(SoftwareUpdateController::feedUrlKey), QStringLiteral("https://127.0.0.1:9/appcast.xml")},
        {QLatin1String(SoftwareUpdateController::publicKeyKey), QString::fromLatin1(QByteArray(32, 'k').toBase64())},
    });
    SoftwareUpdateController controller(
        bundle, makeAppcastUpdaterFactory(bundle, defaults, workspace, scheduler, [](const QString&) { return false; }));
    ASSERT_TRUE(controller.isAvailable());

    controller.start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.canCheckForUpdates());
    EXPECT_TRUE(controller.automaticallyChecksForUpdates());

    controller.setAutomaticallyChecksForUpdates(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller.automaticallyChecksForUpdates());
    EXPECT_EQ(defaults.boolValue(QLatin1String(UpdateCheckSchedule::automaticChecksKey)), false);
}

} // namespace
} // namespace korvanta
