// The entry of libkorvanta-updates.so: the Linux updater over the signed
// release feed, with the system's certificate trust, the wall clock and its
// windows as Qt dialogs.

#include "platform/updates/appcast_updater.h"
#include "platform/updates/dialog_user_driver.h"
#include "platform/updates/updater_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) korvanta::Updater*
korvantaMakeAppcastUpdater(const korvanta::UpdaterConfiguration& configuration,
                           const korvanta::UpdaterModuleLayers& layers)
{
    using namespace korvanta;
    static_assert(std::is_same_v<UpdaterModule::Entry, decltype(&korvantaMakeAppcastUpdater)>);
    // The program's own folder, where the program and the multitouch
    // library live together, is the install tree.
    InstalledProgram program{
        layers.version,
        layers.displayVersion,
        Installation{QCoreApplication::applicationDirPath(), QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
    };
    if (program.downloadDirectory.isEmpty())
        program.downloadDirectory = QDir::homePath();
    return new AppcastUpdater(configuration, program, std::make_unique<DialogUserDriver>(), layers.defaults,
                              layers.workspace, layers.scheduler, [] { return QDateTime::currentDateTimeUtc(); },
                              QSslConfiguration::defaultConfiguration(), layers.relaunch);
}
