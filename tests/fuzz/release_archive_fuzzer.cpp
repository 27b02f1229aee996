// A release archive as any bytes, unpacked into a fresh folder: whatever it
// holds, nothing lands beside that folder, every link left in it leads
// inside, the version it names is one of a usable length, and the tree can
// be removed whole, locked folders included.
#include "platform/updates/appcast.h"
#include "platform/updates/release_archive.h"
#include "platform/updates/tree_removal.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    static QTemporaryDir sandbox;
    const QString archivePath = sandbox.filePath(QStringLiteral("release.tar.gz"));
    const QString tree = sandbox.filePath(QStringLiteral("tree"));
    {
        QFile archive(archivePath);
        FUZZ_REQUIRE(archive.open(QIODevice::WriteOnly));
        archive.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    FUZZ_REQUIRE(QDir().mkpath(tree));

    qint64 lastRead = 0;
    const auto error = unpackReleaseArchive(archivePath, tree, [&](qint64 read, qint64 archiveSize) {
        FUZZ_REQUIRE(read >= lastRead && archiveSize == static_cast<qint64>(size));
        lastRead = read;
        return true;
    });

    FUZZ_REQUIRE(QDir(sandbox.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot) ==
                 QStringList({QStringLiteral("release.tar.gz"), QStringLiteral("tree")}));
    if (!error) {
        const QString root = QFileInfo(tree).canonicalFilePath() + u'/';
        QDirIterator it(tree, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.isSymLink())
                FUZZ_REQUIRE((entry.canonicalFilePath() + u'/').startsWith(root));
        }
        if (const auto version = releaseBuildVersion(tree))
            FUZZ_REQUIRE(!version->isEmpty() && version->size() <= maximumVersionLength);
    }
    FUZZ_REQUIRE(removeTree(tree) && !QFileInfo::exists(tree));
    return 0;
}
