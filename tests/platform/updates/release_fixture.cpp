#include "release_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>

#include <memory>

namespace korvanta {

ArchiveEntry ArchiveEntry::file(QString path, QByteArray content, int mode)
{
    ArchiveEntry entry;
    entry.path = std::move(path);
    entry.content = std::move(content);
    entry.mode = mode;
    return entry;
}

ArchiveEntry ArchiveEntry::folder(QString path)
{
    ArchiveEntry entry;
    entry.path = std::move(path);
    entry.kind = Kind::folder;
    entry.mode = 0755;
    return entry;
}

ArchiveEntry ArchiveEntry::symlink(QString path, QString target)
{
    ArchiveEntry entry;
    entry.path = std::move(path);
    entry.kind = Kind::symlink;
    entry.linkTarget = std::move(target);
    entry.mode = 0777;
    return entry;
}

ArchiveEntry ArchiveEntry::hardlink(QString path, QString target)
{
    ArchiveEntry entry;
    entry.path = std::move(path);
    entry.kind = Kind::hardlink;
    entry.linkTarget = std::move(target);
    return entry;
}

ArchiveEntry ArchiveEntry::fifo(QString path)
{
    ArchiveEntry entry;
    entry.path = std::move(path);
    entry.kind = Kind::fifo;
    return entry;
}

QByteArray makeTarGz(const std::vector<ArchiveEntry>& entries)
{
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_pax_restricted(writer.get());
    archive_write_add_filter_gzip(writer.get());
    QByteArray output(8 << 20, '\0');
    size_t used = 0;
    archive_write_open_memory(writer.get(), output.data(), static_cast<size_t>(output.size()), &used);
    for (const ArchiveEntry& e : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(entry.get(), e.path.toUtf8().constData());
        archive_entry_set_perm(entry.get(), e.mode);
        archive_entry_set_mtime(entry.get(), 1766124000, 0);
        switch (e.kind) {
        case ArchiveEntry::Kind::file:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_size(entry.get(), e.content.size());
            break;
        case ArchiveEntry::Kind::folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            break;
        case ArchiveEntry::Kind::symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), e.linkTarget.toUtf8().constData());
            break;
        case ArchiveEntry::Kind::hardlink:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_hardlink(entry.get(), e.linkTarget.toUtf8().constData());
            break;
        case ArchiveEntry::Kind::fifo:
            archive_entry_set_filetype(entry.get(), AE_IFIFO);
            break;
        }
        archive_write_header(writer.get(), entry.get());
        if (e.kind == ArchiveEntry::Kind::file)
            archive_write_data(writer.get(), e.content.constData(), static_cast<size_t>(e.content.size()));
    }
    archive_write_close(writer.get());
    output.truncate(static_cast<qsizetype>(used));
    return output;
}

SigningKey SigningKey::generate()
{
    if (sodium_init() < 0)
        return {};
    SigningKey key;
    key.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    key.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(key.publicKey.data()),
                        reinterpret_cast<unsigned char*>(key.secretKey.data()));
    return key;
}

QByteArray SigningKey::sign(const QByteArray& data) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long long>(data.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList treeOf(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

} // namespace korvanta
