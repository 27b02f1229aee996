#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace korvanta {

// Makes what a release needs for the updater's tests: archives built entry
// by entry (hostile ones included) and a signing key that signs them.

struct ArchiveEntry {
    enum class Kind { file, folder, symlink, hardlink, fifo };

    QString path; // written into the archive as it stands
    Kind kind = Kind::file;
    QByteArray content;
    QString linkTarget;
    int mode = 0644;

    static ArchiveEntry file(QString path, QByteArray content, int mode = 0644);
    static ArchiveEntry folder(QString path);
    static ArchiveEntry symlink(QString path, QString target);
    static ArchiveEntry hardlink(QString path, QString target);
    static ArchiveEntry fifo(QString path);
};

// A gzip-compressed tar archive of the entries, in order.
QByteArray makeTarGz(const std::vector<ArchiveEntry>& entries);

struct SigningKey {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes

    static SigningKey generate();
    // The detached Ed25519 signature, 64 bytes.
    QByteArray sign(const QByteArray& data) const;
};

// Files and folders as the tests look at them.
bool writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);
// Every path below `folder`, relative to it, sorted; links are not followed.
QStringList treeOf(const QString& folder);

} // namespace korvanta
