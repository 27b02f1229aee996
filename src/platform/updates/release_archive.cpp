#include "platform/updates/release_archive.h"

#include "platform/updates/appcast.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <climits>
#include <sys/stat.h>

#include <memory>

namespace korvanta {

namespace {

using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using ArchiveWriter = std::unique_ptr<archive, decltype(&archive_write_free)>;

QString refused()
{
    return QObject::tr("The update contains files that would be placed outside its folder, so it was not installed.");
}

// The entry's path split into its parts, or none when it is absolute or
// climbs out. "." parts and a leading "./" are dropped.
std::optional<QStringList> insideParts(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts;
}

// A symbolic link at `entryParts` may point anywhere inside the tree,
// climbing with ".." as long as it never leaves the top.
bool linkStaysInside(const QStringList& entryParts, const QString& target)
{
    if (target.isEmpty() || target.startsWith(u'/'))
        return false;
    qsizetype depth = entryParts.size() - 1; // the folder that holds the link
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            --depth;
        else if (part != QLatin1String("."))
            ++depth;
        if (depth < 0)
            return false;
    }
    return true;
}

// The lexical test cannot see a link that climbs through another link
// ("up -> ." then "out -> up/../x"); the unpacked tree can show it. A link
// that leads nowhere is refused too, since where it would lead is unknown.
bool everyLinkLeadsInside(const QString& root)
{
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink())
            continue;
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || !(target + u'/').startsWith(root))
            return false;
    }
    return true;
}

QString readError(archive* reader)
{
    return QObject::tr("The update archive could not be read: %1")
        .arg(QString::fromLocal8Bit(archive_error_string(reader)));
}

QString writeError(archive* writer)
{
    return QObject::tr("The update could not be unpacked: %1")
        .arg(QString::fromLocal8Bit(archive_error_string(writer)));
}

} // namespace

std::optional<QString> unpackReleaseArchive(const QString& archivePath, const QString& destination,
                                            const UnpackProgress& progress)
{
    const qint64 archiveSize = QFileInfo(archivePath).size();
    const auto goesOn = [&](archive* reader) {
        return !progress || progress(archive_filter_bytes(reader, -1), archiveSize);
    };
    const QString stopped = QObject::tr("The update was cancelled.");
    ArchiveReader reader(archive_read_new(), archive_read_free);
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
        return readError(reader.get());

    ArchiveWriter writer(archive_write_disk_new(), archive_write_free);
    // Entries are written by their full path below the destination, checked
    // above; libarchive refuses ".." once more, and any path that passes
    // through a link, so no entry is written through one an earlier entry
    // made. The destination is named without links for that reason.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    const QString canonicalDestination = QFileInfo(destination).canonicalFilePath();
    if (canonicalDestination.isEmpty())
        return QObject::tr("The folder for the update could not be found.");
    const QString root = canonicalDestination + u'/';

    qint64 unpacked = 0;
    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            return readError(reader.get());
        if (++entries > maximumArchiveEntries)
            return QObject::tr("The update archive holds more files than an update may.");

        const auto parts = insideParts(QString::fromUtf8(archive_entry_pathname_utf8(entry)
                                                            ? archive_entry_pathname_utf8(entry)
                                                            : archive_entry_pathname(entry)));
        if (!parts)
            return refused();
        if (parts->isEmpty())
            continue; // the top folder itself
        const QByteArray fullPath = (root + parts->join(u'/')).toUtf8();
        // A longer path would make the writer change the working folder of
        // the whole process to reach it, under the feet of other threads.
        if (fullPath.size() >= PATH_MAX)
            return QObject::tr("The update archive holds a path too long for this system, so it was not installed.");
        archive_entry_set_pathname_utf8(entry, fullPath.constData());

        if (const char* hardlink = archive_entry_hardlink(entry)) {
            const auto target = insideParts(QString::fromUtf8(hardlink));
            if (!target || target->isEmpty())
                return refused();
            archive_entry_set_hardlink(entry, QFile::encodeName(root + target->join(u'/')).constData());
        } else {
            switch (archive_entry_filetype(entry)) {
            case AE_IFREG:
            case AE_IFDIR:
                break;
            case AE_IFLNK:
                if (!linkStaysInside(*parts, QString::fromUtf8(archive_entry_symlink(entry))))
                    return refused();
                break;
            default:
                return QObject::tr("The update archive holds a kind of file an update may not contain.");
            }
        }
        // Only the permission bits travel: no set-user or set-group program
        // arrives with an update.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);

        unpacked += std::max<la_int64_t>(0, archive_entry_size(entry));
        if (unpacked > maximumUnpackedSize)
            return QObject::tr("The update archive unpacks to more than an update may.");

        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return writeError(writer.get());
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        for (;;) {
            const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK)
                return readError(reader.get());
            if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                return writeError(writer.get());
            if (!goesOn(reader.get()))
                return stopped;
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return writeError(writer.get());
        if (!goesOn(reader.get()))
            return stopped;
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return writeError(writer.get());
    if (!everyLinkLeadsInside(root))
        return refused();
    return std::nullopt;
}

std::optional<QString> releaseBuildVersion(const QString& tree)
{
    const QString path = tree + u'/' + QLatin1String(bundleInformationFileName);
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > maximumBundleInformationSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonValue version =
        QJsonDocument::fromJson(file.read(maximumBundleInformationSize + 1)).object().value(QLatin1String("CFBundleVersion"));
    if (!version.isString() || version.toString().isEmpty() || version.toString().size() > maximumVersionLength)
        return std::nullopt;
    return version.toString();
}

} // namespace korvanta
