// A release archive as any bytes, unpacked into a fresh folder: whatever it
// holds, nothing lands beside that folder and every link left in it leads
// inside.
#include "platform/updates/release_archive.h"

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
    QDir(tree).removeRecursively();
    FUZZ_REQUIRE(QDir().mkpath(tree));

    const auto error = unpackReleaseArchive(archivePath, tree);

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
    }
    return 0;
}
