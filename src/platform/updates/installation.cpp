#include "platform/updates/installation.h"

#include "platform/updates/release_archive.h"
#include "platform/updates/tree_removal.h"
#include "platform/updates/version_comparison.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvanta {

namespace {

bool isWritableFolder(const QString& path)
{
    return access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0 && QFileInfo(path).isDir();
}

// Puts `replacement` in the place of `current`: in one step where the file
// system can exchange two names, else by moving `current` aside first.
// Gives where the old tree now is, or none when `current` is as it was.
std::optional<QString> exchange(const QString& replacement, const QString& current)
{
    const QByteArray from = QFile::encodeName(replacement);
    const QByteArray to = QFile::encodeName(current);
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return replacement;
    if (errno != EINVAL && errno != ENOSYS)
        return std::nullopt;
    const QString aside = replacement + QStringLiteral(".previous");
    if (std::rename(to.constData(), QFile::encodeName(aside).constData()) != 0)
        return std::nullopt;
    if (std::rename(from.constData(), to.constData()) != 0) {
        const int reason = errno;
        std::rename(QFile::encodeName(aside).constData(), to.constData());
        errno = reason;
        return std::nullopt;
    }
    return aside;
}

} // namespace

bool Installation::isReplaceable() const
{
    const QFileInfo folder(directory);
    struct stat marker {};
    const bool isMarked =
        lstat(QFile::encodeName(folder.absoluteFilePath() + u'/' + QLatin1String(markerFileName)).constData(), &marker) ==
            0 &&
        S_ISREG(marker.st_mode);
    return isMarked && isWritableFolder(folder.absoluteFilePath()) && isWritableFolder(folder.absolutePath());
}

std::optional<QString> Installation::replaceWith(const Release& release, const UnpackProgress& progress,
                                                 const std::atomic<bool>& stop) const
{
    const QFileInfo folder(directory);
    QByteArray stagingTemplate =
        QFile::encodeName(folder.absolutePath() + QStringLiteral("/.") + folder.fileName() + QStringLiteral(".update-XXXXXX"));
    if (!mkdtemp(stagingTemplate.data()))
        return QObject::tr("There is no room to unpack the update beside Korvanta’s folder.");
    const QString staging = QFile::decodeName(stagingTemplate);

    const auto fail = [&staging](const QString& reason) -> std::optional<QString> {
        removeTree(staging);
        return reason;
    };
    const auto goesOn = [&](qint64 read, qint64 size) { return !stop && (!progress || progress(read, size)); };
    if (auto error = unpackReleaseArchive(release.archivePath, staging, goesOn))
        return fail(*error);
    const QFileInfo program(staging + u'/' + executable);
    if (!program.isFile() || !program.isExecutable())
        return fail(QObject::tr("The update does not contain Korvanta itself, so it was not installed."));
    // The signature covers the archive but not the feed that announced it:
    // only the archive's own word on its version keeps an old signed
    // release from being offered as a new one.
    const auto version = releaseBuildVersion(staging);
    if (!version)
        return fail(QObject::tr("The update does not say which version of Korvanta it holds, so it was deleted."));
    if (compareVersions(*version, release.announcedVersion) != 0)
        return fail(QObject::tr("The update holds version %1 of Korvanta, not the version %2 it was announced as, so "
                                "it was deleted.")
                        .arg(*version, release.announcedVersion));
    if (compareVersions(*version, release.runningVersion) <= 0)
        return fail(QObject::tr("The update holds version %1 of Korvanta, which is not newer than this one, so it "
                                "was deleted.")
                        .arg(*version));
    if (stop)
        return fail(QObject::tr("The update was cancelled."));
    // The new tree takes the old one's permissions, so that a folder shared
    // with others stays as readable as it was.
    QFile::setPermissions(staging, QFile::permissions(folder.absoluteFilePath()));
    const auto oldTree = exchange(staging, folder.absoluteFilePath());
    if (!oldTree) {
        const QString reason = QString::fromLocal8Bit(strerror(errno));
        return fail(QObject::tr("Korvanta’s folder could not be replaced: %1").arg(reason));
    }
    removeTree(*oldTree);
    return std::nullopt;
}

} // namespace korvanta
