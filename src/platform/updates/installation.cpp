#include "platform/updates/installation.h"

#include "platform/updates/release_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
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
    return isWritableFolder(folder.absoluteFilePath()) && isWritableFolder(folder.absolutePath());
}

std::optional<QString> Installation::replaceWith(const QString& archivePath) const
{
    const QFileInfo folder(directory);
    QByteArray stagingTemplate =
        QFile::encodeName(folder.absolutePath() + QStringLiteral("/.") + folder.fileName() + QStringLiteral(".update-XXXXXX"));
    if (!mkdtemp(stagingTemplate.data()))
        return QObject::tr("There is no room to unpack the update beside Korvanta’s folder.");
    const QString staging = QFile::decodeName(stagingTemplate);

    const auto fail = [&staging](const QString& reason) -> std::optional<QString> {
        QDir(staging).removeRecursively();
        return reason;
    };
    if (auto error = unpackReleaseArchive(archivePath, staging))
        return fail(*error);
    const QFileInfo program(staging + u'/' + executable);
    if (!program.isFile() || !program.isExecutable())
        return fail(QObject::tr("The update does not contain Korvanta itself, so it was not installed."));
    // The new tree takes the old one's permissions, so that a folder shared
    // with others stays as readable as it was.
    QFile::setPermissions(staging, QFile::permissions(folder.absoluteFilePath()));
    const auto oldTree = exchange(staging, folder.absoluteFilePath());
    if (!oldTree)
        return fail(QObject::tr("Korvanta’s folder could not be replaced: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    QDir(*oldTree).removeRecursively();
    return std::nullopt;
}

} // namespace korvanta
