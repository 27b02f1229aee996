#include "app/appcast_updater_factory.h"

#include "platform/bundle/app_bundle.h"
#include "platform/updates/dialog_user_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace korvanta {

UpdaterFactory makeAppcastUpdaterFactory(const AppBundle& bundle, UserDefaults& defaults, Workspace& workspace,
                                         Scheduler& scheduler, AppcastUpdater::Relaunch relaunch)
{
    InstalledProgram program{
        bundle.stringValue(QStringLiteral("CFBundleVersion")).value_or(QString()),
        bundle.stringValue(QStringLiteral("CFBundleShortVersionString")).value_or(QString()),
        Installation{QCoreApplication::applicationDirPath(), QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
    };
    if (program.downloadDirectory.isEmpty())
        program.downloadDirectory = QDir::homePath();
    return [program, &defaults, &workspace, &scheduler, relaunch](const UpdaterConfiguration& configuration,
                                                                 UpdaterDelegate&) -> std::unique_ptr<Updater> {
        return std::make_unique<AppcastUpdater>(configuration, program, std::make_unique<DialogUserDriver>(), defaults,
                                                workspace, scheduler, [] { return QDateTime::currentDateTimeUtc(); },
                                                QSslConfiguration::defaultConfiguration(), relaunch);
    };
}

} // namespace korvanta
