#include "app/appcast_updater_factory.h"

#include "platform/bundle/app_bundle.h"
#include "platform/updates/on_demand_updater.h"
#include "platform/updates/updater_module.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>

namespace korvanta {

UpdaterFactory makeAppcastUpdaterFactory(const AppBundle& bundle, UserDefaults& defaults, Workspace& workspace,
                                         Scheduler& scheduler, std::function<bool(const QString& program)> relaunch)
{
    const QString version = bundle.stringValue(QStringLiteral("CFBundleVersion")).value_or(QString());
    const QString displayVersion = bundle.stringValue(QStringLiteral("CFBundleShortVersionString")).value_or(QString());
    return [version, displayVersion, &defaults, &workspace, &scheduler,
            relaunch](const UpdaterConfiguration& configuration, UpdaterDelegate&) -> std::unique_ptr<Updater> {
        auto load = [configuration, layers = UpdaterModuleLayers{version, displayVersion, defaults, workspace,
                                                                 scheduler, relaunch}](QString* error) {
            return UpdaterModule::makeUpdater(
                QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(UpdaterModule::fileName)),
                configuration, layers, error);
        };
        auto unavailable = [](const QString& error) {
            QMessageBox::warning(nullptr, QStringLiteral("Software Update"),
                                 QStringLiteral("Korvanta cannot check for updates: its updater could not be "
                                                "loaded. Installing Korvanta again mends this.\n\n%1")
                                     .arg(error));
        };
        return std::make_unique<OnDemandUpdater>(std::move(load), std::move(unavailable), defaults, scheduler,
                                                 [] { return QDateTime::currentDateTimeUtc(); });
    };
}

} // namespace korvanta
