#include "scripted_user_driver.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace korvanta {

namespace {

void later(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace

void ScriptedUserDriver::showChecking(std::function<void()> cancel)
{
    steps << QStringLiteral("checking");
    cancelRunningStep = std::move(cancel);
}

void ScriptedUserDriver::showUpToDate(const QString& currentDisplayVersion)
{
    steps << QStringLiteral("up to date: ") + currentDisplayVersion;
}

void ScriptedUserDriver::showUpdateFound(const AppcastItem& item, const QString& notes,
                                         const QString& currentDisplayVersion, std::function<void(UpdateChoice)> reply)
{
    steps << QStringLiteral("found %1 over %2").arg(item.displayVersion(), currentDisplayVersion);
    releaseNotes = notes;
    if (!choice) {
        answerOffer = std::move(reply);
        return;
    }
    later([reply = std::move(reply), choice = *choice] { reply(choice); });
}

void ScriptedUserDriver::showDownloading(std::function<void()> cancel)
{
    steps << QStringLiteral("downloading");
    cancelRunningStep = std::move(cancel);
}

void ScriptedUserDriver::showDownloadProgress(qint64 received, qint64)
{
    lastReceived = received;
}

void ScriptedUserDriver::showReadyToInstall(const AppcastItem& item, std::function<void(bool install)> reply)
{
    steps << QStringLiteral("ready to install ") + item.displayVersion();
    later([reply = std::move(reply), installNow = installNow] { reply(installNow); });
}

void ScriptedUserDriver::showInstalling(std::function<void()> cancel)
{
    steps << QStringLiteral("installing");
    cancelRunningStep = std::move(cancel);
}

void ScriptedUserDriver::showInstallProgress(qint64 done, qint64 total)
{
    installProgress.emplace_back(done, total);
}

void ScriptedUserDriver::showSavedToDownloads(const AppcastItem&, const QString& path)
{
    steps << QStringLiteral("saved: ") + path;
}

void ScriptedUserDriver::showError(const QString& message)
{
    steps << QStringLiteral("error: ") + message;
}

void ScriptedUserDriver::dismiss()
{
    steps << QStringLiteral("dismissed");
}

} // namespace korvanta
