#include "platform/updates/appcast_updater.h"

#include "platform/defaults/user_defaults.h"
#include "platform/updates/update_signature.h"
#include "platform/updates/update_user_driver.h"
#include "platform/workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace korvanta {

namespace {

// The name the release is saved under: the last part of its address, or a
// plain one when that part could not name a file.
QString releaseFileName(const AppcastItem& item)
{
    const QString name = QFileInfo(item.enclosure.url.path()).fileName();
    if (name.isEmpty() || name.startsWith(u'.'))
        return QStringLiteral("Korvanta-%1.tar.gz").arg(item.displayVersion());
    return name;
}

// A free path in `folder` for `name`: "name", else "name (2)" and so on
// before the archive's suffix.
QString freePath(const QString& folder, const QString& name)
{
    const QLatin1String archiveSuffix(".tar.gz");
    const qsizetype dot = name.endsWith(archiveSuffix) ? name.size() - archiveSuffix.size() : name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    QString path = folder + u'/' + name;
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = folder + u'/' + QStringLiteral("%1 (%2)%3").arg(stem).arg(copy).arg(suffix);
    return path;
}

} // namespace

AppcastUpdater::AppcastUpdater(UpdaterConfiguration configuration, InstalledProgram program,
                               std::unique_ptr<UpdateUserDriver> userDriver, UserDefaults& defaults,
                               Workspace& workspace, Scheduler& scheduler, WallClock wallClock,
                               QSslConfiguration sslConfiguration, Relaunch relaunch, QObject* parent)
    : Updater(parent)
    , m_configuration(std::move(configuration))
    , m_program(std::move(program))
    , m_userDriver(std::move(userDriver))
    , m_defaults(defaults)
    , m_workspace(workspace)
    , m_scheduler(scheduler)
    , m_wallClock(std::move(wallClock))
    , m_relaunch(std::move(relaunch))
    , m_client(std::move(sslConfiguration), scheduler, networkTimeout)
{
}

AppcastUpdater::~AppcastUpdater()
{
    m_automaticCheck.cancel();
}

void AppcastUpdater::start()
{
    if (m_started)
        return;
    m_started = true;
    const bool automatic = m_defaults.boolValue(QLatin1String(automaticChecksKey)).value_or(false);
    if (automatic != m_automaticChecks) {
        m_automaticChecks = automatic;
        emit automaticallyChecksForUpdatesChanged(automatic);
    }
    setPhase(Phase::idle);
    scheduleAutomaticCheck();
}

void AppcastUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    m_defaults.setBool(QLatin1String(automaticChecksKey), enabled);
    if (enabled != m_automaticChecks) {
        m_automaticChecks = enabled;
        emit automaticallyChecksForUpdatesChanged(enabled);
    }
    scheduleAutomaticCheck();
}

void AppcastUpdater::checkForUpdates()
{
    if (m_canCheck)
        check(true);
}

void AppcastUpdater::setPhase(Phase phase)
{
    m_phase = phase;
    const bool canCheck = m_started && phase == Phase::idle;
    if (canCheck != m_canCheck) {
        m_canCheck = canCheck;
        emit canCheckForUpdatesChanged(canCheck);
    }
    if (phase == Phase::idle && std::exchange(m_automaticCheckWaits, false))
        scheduleAutomaticCheck();
}

void AppcastUpdater::scheduleAutomaticCheck()
{
    m_automaticCheck.cancel();
    m_automaticCheckWaits = false;
    if (!m_started || !m_automaticChecks)
        return;
    const double delay = UpdateCheckSchedule::delayUntilNextCheck(m_defaults, m_wallClock());
    m_automaticCheck = m_scheduler.schedule(delay, [this] {
        // An offer left open, a download or an install waiting for the user
        // holds the check back until the updater is free again.
        if (m_phase == Phase::idle)
            check(false);
        else
            m_automaticCheckWaits = true;
    });
}

void AppcastUpdater::check(bool userInitiated)
{
    m_userInitiated = userInitiated;
    setPhase(Phase::checking);
    m_defaults.setDouble(QLatin1String(lastCheckTimeKey),
                         static_cast<double>(m_wallClock().toMSecsSinceEpoch()) / 1000.0);
    scheduleAutomaticCheck();
    if (userInitiated)
        m_userDriver->showChecking([this] { cancel(); });
    m_client.get(m_configuration.feedUrl, maximumFeedSize,
                 [this](const HttpsClient::Result& result) { receiveFeed(result); });
}

void AppcastUpdater::receiveFeed(const HttpsClient::Result& result)
{
    if (result.error) {
        fail(*result.error);
        return;
    }
    const auto items = parseAppcast(result.body);
    if (!items) {
        fail(tr("The update feed could not be read. Please try again later."));
        return;
    }
    const auto newest = newestItemAfter(*items, m_program.version);
    if (!newest) {
        if (m_userInitiated)
            m_userDriver->showUpToDate(m_program.displayVersion);
        setPhase(Phase::idle);
        return;
    }
    // A skipped version is not offered by itself again; asked for, it is.
    if (!m_userInitiated && m_defaults.stringValue(QLatin1String(skippedVersionKey)) == newest->version) {
        setPhase(Phase::idle);
        return;
    }
    if (!newest->description.isEmpty() || newest->releaseNotesLink.isEmpty()) {
        offer(*newest, newest->description);
        return;
    }
    // Notes that cannot be fetched leave the offer without them.
    m_client.get(newest->releaseNotesLink, maximumFeedSize, [this, item = *newest](const HttpsClient::Result& notes) {
        offer(item, notes.error ? QString() : QString::fromUtf8(notes.body));
    });
}

void AppcastUpdater::offer(const AppcastItem& item, const QString& releaseNotes)
{
    setPhase(Phase::offering);
    m_userDriver->showUpdateFound(item, releaseNotes, m_program.displayVersion, [this, item](UpdateChoice choice) {
        if (m_phase != Phase::offering)
            return;
        switch (choice) {
        case UpdateChoice::install:
            download(item);
            return;
        case UpdateChoice::skip:
            m_defaults.setString(QLatin1String(skippedVersionKey), item.version);
            break;
        case UpdateChoice::remindLater:
            break;
        }
        setPhase(Phase::idle);
    });
}

void AppcastUpdater::download(const AppcastItem& item)
{
    // From here on the user is waiting for this release.
    m_userInitiated = true;
    setPhase(Phase::downloading);
    m_downloadFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvanta-update-XXXXXX"));
    m_downloadPath = m_downloadFolder->filePath(releaseFileName(item));
    m_downloadFile = std::make_unique<QFile>(m_downloadPath);
    if (!m_downloadFolder->isValid() || !m_downloadFile->open(QIODevice::WriteOnly)) {
        fail(tr("The update could not be saved: there is no room for it in the temporary folder."));
        return;
    }
    m_userDriver->showDownloading([this] { cancel(); });
    m_client.download(
        item.enclosure.url, item.enclosure.length, *m_downloadFile,
        [this](qint64 received, qint64 expected) { m_userDriver->showDownloadProgress(received, expected); },
        [this, item](const HttpsClient::Result& result) { receiveDownload(item, result); });
}

void AppcastUpdater::receiveDownload(const AppcastItem& item, const HttpsClient::Result& result)
{
    m_downloadFile->close();
    if (result.error) {
        fail(*result.error);
        return;
    }
    if (!verifyUpdateSignature(m_downloadPath, item.enclosure.edSignature, m_configuration.publicKey)) {
        fail(tr("The update is not signed by Korvanta’s publisher, so it was deleted. Please try again later."));
        return;
    }
    if (!m_program.installation.isReplaceable()) {
        saveToDownloads(item);
        return;
    }
    setPhase(Phase::readyToInstall);
    m_userDriver->showReadyToInstall(item, [this, item](bool installNow) {
        if (m_phase != Phase::readyToInstall)
            return;
        if (installNow) {
            install(item);
            return;
        }
        m_downloadFolder.reset();
        setPhase(Phase::idle);
    });
}

void AppcastUpdater::install(const AppcastItem& item)
{
    setPhase(Phase::installing);
    m_installJob = std::make_unique<InstallJob>(m_program.installation,
                                                Installation::Release{m_downloadPath, item.version, m_program.version});
    InstallJob* job = m_installJob.get();
    connect(job, &InstallJob::progressed, this,
            [this](qint64 done, qint64 total) { m_userDriver->showInstallProgress(done, total); });
    connect(job, &InstallJob::finished, this, [this](const std::optional<QString>& error) { receiveInstall(error); });
    m_userDriver->showInstalling([this] { cancel(); });
    job->start();
}

void AppcastUpdater::receiveInstall(const std::optional<QString>& error)
{
    // The job is inside its own signal: it goes once that has returned.
    const bool cancelled = m_installJob->wasCancelled();
    InstallJob* job = m_installJob.release();
    job->setParent(this);
    job->deleteLater();
    if (cancelled && error) {
        m_downloadFolder.reset();
        setPhase(Phase::idle);
        return;
    }
    if (error) {
        fail(*error);
        return;
    }
    m_downloadFolder.reset();
    m_userDriver->dismiss();
    setPhase(Phase::idle);
    if (!m_relaunch(m_program.installation.executablePath()))
        fail(tr("Korvanta was updated but could not be started again. Please start it yourself."));
}

void AppcastUpdater::saveToDownloads(const AppcastItem& item)
{
    QDir().mkpath(m_program.downloadDirectory);
    const QString target = freePath(m_program.downloadDirectory, releaseFileName(item));
    if (!QFile::copy(m_downloadPath, target)) {
        fail(tr("The update could not be saved in %1.").arg(m_program.downloadDirectory));
        return;
    }
    m_downloadFolder.reset();
    m_workspace.open(QUrl::fromLocalFile(m_program.downloadDirectory));
    m_userDriver->showSavedToDownloads(item, target);
    setPhase(Phase::idle);
}

void AppcastUpdater::cancel()
{
    // An install stops at its next step and removes what it made; the
    // updater is free again once it has.
    if (m_installJob) {
        m_installJob->cancel();
        m_userDriver->dismiss();
        return;
    }
    m_client.cancel();
    m_downloadFile.reset();
    m_downloadFolder.reset();
    m_userDriver->dismiss();
    setPhase(Phase::idle);
}

void AppcastUpdater::fail(const QString& message)
{
    m_client.cancel();
    m_downloadFile.reset();
    m_downloadFolder.reset();
    if (m_userInitiated)
        m_userDriver->showError(message);
    setPhase(Phase::idle);
}

} // namespace korvanta
