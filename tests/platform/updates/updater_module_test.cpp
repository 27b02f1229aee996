#include "platform/updates/updater_module.h"

#include "fake_workspace.h"
#include "platform/defaults/user_defaults.h"
#include "virtual_scheduler.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(UpdaterModule, MakesTheLinuxUpdaterFromTheModuleAndSaysWhyWhenThereIsNone)
{
    QTemporaryDir config;
    UserDefaults defaults(QStringLiteral("com.velmor.korvanta"), config.path());
    FakeWorkspace workspace;
    VirtualScheduler scheduler;
    const UpdaterModuleLayers layers{QStringLiteral("10"), QStringLiteral("1.0"), defaults, workspace, scheduler,
                                     [](const QString&) { return false; }};
    const UpdaterConfiguration configuration{QUrl(QStringLiteral("https://127.0.0.1:9/appcast.xml")),
                                             QByteArray(32, 'k')};

    QString error;
    auto updater = UpdaterModule::makeUpdater(QStringLiteral(KORVANTA_UPDATER_MODULE), configuration, layers, &error);
    ASSERT_TRUE(updater) << error.toStdString();
    EXPECT_FALSE(updater->canCheckForUpdates());
    // The module's updater announces through the interface the program knows.
    QSignalSpy canCheck(updater.get(), &Updater::canCheckForUpdatesChanged);
    updater->start();
    EXPECT_TRUE(updater->canCheckForUpdates()) << "the module's updater started";
    EXPECT_EQ(canCheck.count(), 1);

    const QTemporaryDir empty;
    const auto missing = UpdaterModule::makeUpdater(
        empty.filePath(QLatin1String(UpdaterModule::fileName)), configuration, layers, &error);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(error.contains(QLatin1String(UpdaterModule::fileName))) << error.toStdString();
}

} // namespace
} // namespace korvanta
