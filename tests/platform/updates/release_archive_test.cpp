#include "platform/updates/release_archive.h"
#include "platform/updates/tree_removal.h"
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

    EXPECT_EQ(unpackReleaseArchive(archive, tree, {}), std::nullopt);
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
    ASSERT_EQ(unpackReleaseArchive(archive, tree, {}), std::nullopt);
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

        const auto error = unpackReleaseArchive(archive, tree, {});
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

TEST(ReleaseArchive, SaysHowFarItCameAndStopsWhenAsked)
{
    QTemporaryDir sandbox;
    std::vector<Entry> entries;
    for (int file = 0; file < 200; ++file)
        entries.push_back(Entry::file(QStringLiteral("file-%1").arg(file), QByteArray(2000, char('a' + file % 26))));
    const QString archive = sandbox.filePath(QStringLiteral("release.tar.gz"));
    ASSERT_TRUE(writeFile(archive, makeTarGz(entries)));
    const qint64 size = QFileInfo(archive).size();
    {
        SCOPED_TRACE("to the end");
        const QString tree = sandbox.filePath(QStringLiteral("whole"));
        ASSERT_TRUE(QDir().mkpath(tree));
        std::vector<std::pair<qint64, qint64>> calls;
        EXPECT_EQ(unpackReleaseArchive(archive, tree, [&](qint64 read, qint64 total) {
                      calls.emplace_back(read, total);
                      return true;
                  }),
                  std::nullopt);
        ASSERT_FALSE(calls.empty());
        for (std::size_t call = 0; call < calls.size(); ++call) {
            EXPECT_EQ(calls[call].second, size);
            EXPECT_LE(calls[call].first, size);
            if (call > 0) {
                EXPECT_GE(calls[call].first, calls[call - 1].first);
            }
        }
        EXPECT_EQ(treeOf(tree).size(), 200);
    }
    {
        SCOPED_TRACE("stopped");
        const QString tree = sandbox.filePath(QStringLiteral("stopped"));
        ASSERT_TRUE(QDir().mkpath(tree));
        int calls = 0;
        EXPECT_EQ(unpackReleaseArchive(archive, tree, [&](qint64, qint64) { return ++calls < 3; }),
                  QStringLiteral("The update was cancelled."));
        EXPECT_EQ(calls, 3) << "nothing more is unpacked once it is told to stop";
        EXPECT_LT(treeOf(tree).size(), 200);
    }
}

TEST(ReleaseArchive, ReadsTheVersionThatTheTreeNamesForItself)
{
    struct Row {
        const char* name;
        std::vector<Entry> entries;
        std::optional<QString> version;
    };
    const std::vector<Row> rows = {
        {"a dictionary", {Entry::file(QStringLiteral("Info.json"), R"({"CFBundleVersion": "20"})")}, QStringLiteral("20")},
        {"none", {Entry::file(QStringLiteral("korvanta"), "x")}, std::nullopt},
        {"a link to one", {Entry::file(QStringLiteral("other.json"), R"({"CFBundleVersion": "20"})"),
                           Entry::symlink(QStringLiteral("Info.json"), QStringLiteral("other.json"))}, std::nullopt},
        {"a folder", {Entry::folder(QStringLiteral("Info.json"))}, std::nullopt},
        {"no JSON", {Entry::file(QStringLiteral("Info.json"), "CFBundleVersion=20")}, std::nullopt},
        {"a number", {Entry::file(QStringLiteral("Info.json"), R"({"CFBundleVersion": 20})")}, std::nullopt},
        {"empty", {Entry::file(QStringLiteral("Info.json"), R"({"CFBundleVersion": ""})")}, std::nullopt},
        {"too long", {Entry::file(QStringLiteral("Info.json"), "{\"CFBundleVersion\": \"" + QByteArray(65, '9') + "\"}")},
         std::nullopt},
        {"too large", {Entry::file(QStringLiteral("Info.json"), R"({"CFBundleVersion": "20", "x": ")" +
                                                                    QByteArray(70000, 'x') + "\"}")},
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir sandbox;
        const QString archive = sandbox.filePath(QStringLiteral("release.tar.gz"));
        ASSERT_TRUE(writeFile(archive, makeTarGz(row.entries)));
        const QString tree = sandbox.filePath(QStringLiteral("tree"));
        ASSERT_TRUE(QDir().mkpath(tree));
        ASSERT_EQ(unpackReleaseArchive(archive, tree, {}), std::nullopt);
        EXPECT_EQ(releaseBuildVersion(tree), row.version);
    }
}

TEST(TreeRemoval, RemovesLockedFoldersAndNeverFollowsALinkOut)
{
    QTemporaryDir sandbox;
    const QString outside = sandbox.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0750), 0);
    ASSERT_TRUE(writeFile(outside + QStringLiteral("/kept"), "kept"));
    ASSERT_TRUE(QFile::setPermissions(outside + QStringLiteral("/kept"), QFile::ReadOwner));
    const QString tree = sandbox.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/locked/deeper")));
    ASSERT_TRUE(writeFile(tree + QStringLiteral("/locked/deeper/file"), "x"));
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/locked/folder-outside")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/kept"), tree + QStringLiteral("/locked/file-outside")));
    for (const char* folder : {"/locked/deeper", "/locked"})
        ASSERT_EQ(::chmod(QFile::encodeName(tree + QLatin1String(folder)).constData(), 0555), 0);

    EXPECT_TRUE(removeTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(treeOf(outside), QStringList({"kept"}));
    EXPECT_EQ(readFile(outside + QStringLiteral("/kept")), "kept");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(outside + QStringLiteral("/kept")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0400u);
    ASSERT_EQ(::stat(QFile::encodeName(outside).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0750u) << "the folder a link led to keeps its mode";
}

TEST(ReleaseArchive, SaysWhenTheFileIsNoArchive)
{
    QTemporaryDir sandbox;
    const QString archive = sandbox.filePath(QStringLiteral("release.tar.gz"));
    ASSERT_TRUE(writeFile(archive, "this is not an archive"));
    const auto error = unpackReleaseArchive(archive, sandbox.path(), {});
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
