#include "platform/updates/release_archive.h"
#include "platform/updates/update_signature.h"

#include "qt_test_printers.h"
#include "release_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace korvanta {
namespace {

using Entry = ArchiveEntry;

TEST(ReleaseArchive, UnpacksAnInstallTreeWithItsLinksAndModes)
{
    QTemporaryDir sandbox;
    const QString tree = sandbox.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(tree));
    const QString archive = sandbox.filePath(QStringLiteral("release.tar.gz"));
    ASSERT_TRUE(writeFile(archive, makeTarGz({
                                       Entry::folder(QStringLiteral("./")),
                                       Entry::folder(QStringLiteral("./bin")),
                                       Entry::file(QStringLiteral("./bin/korvanta"), "#!/bin/sh\n", 04755),
                                       Entry::file(QStringLiteral("lib/libkorvanta.so.1"), "library"),
                                       Entry::symlink(QStringLiteral("lib/libkorvanta.so"), QStringLiteral("libkorvanta.so.1")),
                                       Entry::symlink(QStringLiteral("bin/lib"), QStringLiteral("../lib")),
                                       Entry::hardlink(QStringLiteral("bin/korvanta-again"), QStringLiteral("bin/korvanta")),
                                   })));

    EXPECT_EQ(unpackReleaseArchive(archive, tree), std::nullopt);
    EXPECT_EQ(treeOf(tree), QStringList({"bin", "bin/korvanta", "bin/korvanta-again", "bin/lib", "lib",
                                         "lib/libkorvanta.so", "lib/libkorvanta.so.1"}));
    const QFileInfo program(tree + QStringLiteral("/bin/korvanta"));
    EXPECT_TRUE(program.isExecutable());
    EXPECT_EQ(QFileInfo(tree + QStringLiteral("/lib/libkorvanta.so")).symLinkTarget(),
              QFileInfo(tree + QStringLiteral("/lib/libkorvanta.so.1")).absoluteFilePath());
    QFile library(tree + QStringLiteral("/bin/lib/libkorvanta.so"));
    ASSERT_TRUE(library.open(QIODevice::ReadOnly));
    EXPECT_EQ(library.readAll(), "library");
}

TEST(ReleaseArchive, NoSetUserProgramArrivesWithAnUpdate)
{
    QTemporaryDir sandbox;
    const QString archive = sandbox.filePath(QStringLiteral("release.tar.gz"));
    ASSERT_TRUE(writeFile(archive, makeTarGz({Entry::file(QStringLiteral("korvanta"), "x", 06755)})));
    const QString tree = sandbox.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(tree));
    ASSERT_EQ(unpackReleaseArchive(archive, tree), std::nullopt);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(tree + QStringLiteral("/korvanta")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07000, 0u);
    EXPECT_NE(status.st_mode & 0100, 0u);
}

TEST(ReleaseArchive, RefusesEntriesThatWouldLeaveTheTreeAndWritesNothingOutside)
{
    const QString placedOutside = QStringLiteral("The update contains files that would be placed outside its folder, "
                                                 "so it was not installed.");
    struct Row {
        const char* name;
        std::vector<Entry> entries;
        QString error;
    };
    const std::vector<Row> rows = {
        {"an absolute path", {Entry::file(QStringLiteral("/tmp/korvanta-escaped"), "x")}, placedOutside},
        {"a climbing path", {Entry::file(QStringLiteral("../escaped"), "x")}, placedOutside},
        {"a climbing path further in", {Entry::file(QStringLiteral("bin/../../escaped"), "x")}, placedOutside},
        {"a link to an absolute path", {Entry::symlink(QStringLiteral("passwd"), QStringLiteral("/etc/passwd"))},
         placedOutside},
        {"a link out of the tree", {Entry::symlink(QStringLiteral("bin/out"), QStringLiteral("../../outside"))},
         placedOutside},
        {"a link that climbs through another link",
         {Entry::symlink(QStringLiteral("up"), QStringLiteral(".")),
          Entry::symlink(QStringLiteral("out"), QStringLiteral("up/../outside"))},
         placedOutside},
        {"a file written through a link out of the tree",
         {Entry::symlink(QStringLiteral("up"), QStringLiteral(".")),
          Entry::symlink(QStringLiteral("out"), QStringLiteral("up/..")),
          Entry::file(QStringLiteral("out/escaped"), "x")},
         {}},
        {"a hard link to an absolute path", {Entry::hardlink(QStringLiteral("passwd"), QStringLiteral("/etc/passwd"))},
         placedOutside},
        {"a hard link out of the tree", {Entry::hardlink(QStringLiteral("o"), QStringLiteral("../outside"))},
         placedOutside},
        {"a named pipe", {Entry::fifo(QStringLiteral("pipe"))},
         QStringLiteral("The update archive holds a kind of file an update may not contain.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir sandbox;
        const QString tree = sandbox.filePath(QStringLiteral("install/tree"));
        ASSERT_TRUE(QDir().mkpath(tree));
        ASSERT_TRUE(writeFile(sandbox.filePath(QStringLiteral("install/outside")), "kept"));
        const QString archive = sandbox.filePath(QStringLiteral("release.tar.gz"));
        ASSERT_TRUE(writeFile(archive, makeTarGz(row.entries)));

        const auto error = unpackReleaseArchive(archive, tree);
        ASSERT_TRUE(error);
        if (!row.error.isEmpty()) {
            EXPECT_EQ(*error, row.error);
        }
        QStringList besideTheTree = treeOf(sandbox.filePath(QStringLiteral("install")));
        besideTheTree.removeIf([](const QString& path) { return path.startsWith(QLatin1String("tree")); });
        EXPECT_EQ(besideTheTree, QStringList({"outside"}));
        QFile outside(sandbox.filePath(QStringLiteral("install/outside")));
        ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
        EXPECT_EQ(outside.readAll(), "kept");
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/korvanta-escaped")));
    }
}

TEST(ReleaseArchive, SaysWhenTheFileIsNoArchive)
{
    QTemporaryDir sandbox;
    const QString archive = sandbox.filePath(QStringLiteral("release.tar.gz"));
    ASSERT_TRUE(writeFile(archive, "this is not an archive"));
    const auto error = unpackReleaseArchive(archive, sandbox.path());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->startsWith(QStringLiteral("The update archive could not be read"))) << error->toStdString();
}

TEST(UpdateSignature, VerifiesTheWholeFileWithTheKey)
{
    QTemporaryDir sandbox;
    const SigningKey key = SigningKey::generate();
    const SigningKey otherKey = SigningKey::generate();
    const QByteArray release = makeTarGz({Entry::file(QStringLiteral("korvanta"), "program")});
    const QByteArray signature = key.sign(release);
    QByteArray tampered = release;
    tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 1);

    const QString good = sandbox.filePath(QStringLiteral("good"));
    const QString bad = sandbox.filePath(QStringLiteral("tampered"));
    const QString empty = sandbox.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(writeFile(good, release));
    ASSERT_TRUE(writeFile(bad, tampered));
    ASSERT_TRUE(writeFile(empty, {}));

    EXPECT_TRUE(verifyUpdateSignature(good, signature, key.publicKey));
    EXPECT_FALSE(verifyUpdateSignature(bad, signature, key.publicKey));
    EXPECT_FALSE(verifyUpdateSignature(good, signature, otherKey.publicKey));
    EXPECT_FALSE(verifyUpdateSignature(good, signature.left(63), key.publicKey));
    EXPECT_FALSE(verifyUpdateSignature(good, signature, key.publicKey.left(31)));
    EXPECT_FALSE(verifyUpdateSignature(sandbox.filePath(QStringLiteral("missing")), signature, key.publicKey));
    EXPECT_TRUE(verifyUpdateSignature(empty, key.sign({}), key.publicKey));
    EXPECT_FALSE(verifyUpdateSignature(empty, signature, key.publicKey));
}

} // namespace
} // namespace korvanta
