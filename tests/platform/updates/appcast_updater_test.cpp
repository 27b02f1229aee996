#include "platform/updates/appcast_updater.h"

#include "fake_workspace.h"
#include "https_test_server.h"
#include "platform/defaults/user_defaults.h"
#include "platform/updates/tree_removal.h"
#include "qt_test_printers.h"
#include "release_fixture.h"
#include "scripted_user_driver.h"
#include "virtual_scheduler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace korvanta {
namespace {

const QString notSigned =
    QStringLiteral("error: The update is not signed by Korvanta’s publisher, so it was deleted. Please try again later.");

// A program that says which release it belongs to.
QByteArray programOf(const QByteArray& version)
{
    return "#!/bin/sh\necho korvanta " + version + "\n";
}

QByteArray bundleInformation(const QByteArray& buildVersion)
{
    return "{\"CFBundleShortVersionString\": \"x\", \"CFBundleVersion\": \"" + buildVersion + "\"}";
}

// The install tree of a release as the install rules lay it out: the
// program, its information dictionary naming `buildVersion`, and the marker
// of Korvanta's own folder.
std::vector<ArchiveEntry> releaseTree(const QByteArray& displayVersion, const QByteArray& buildVersion)
{
    return {
        ArchiveEntry::folder(QStringLiteral("bin")),
        ArchiveEntry::file(QStringLiteral("bin/korvanta"), programOf(displayVersion), 0755),
        ArchiveEntry::file(QStringLiteral("Info.json"), bundleInformation(buildVersion)),
        ArchiveEntry::file(QStringLiteral(".korvanta-installation"), "Korvanta"),
        ArchiveEntry::file(QStringLiteral("README"), "Korvanta " + displayVersion),
    };
}

const QStringList installedTree = {".korvanta-installation", "Info.json", "bin", "bin/korvanta", "only-in-1.0"};

class AppcastUpdaterTest : public testing::Test {
protected:
    AppcastUpdaterTest()
    {
        // Downloads wait in the temporary folder; this test's own shows
        // whether anything was left behind.
        m_previousTemp = qgetenv("TMPDIR");
        QDir().mkpath(temporaryFolder());
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder()));

        QDir().mkpath(installFolder() + QStringLiteral("/bin"));
        writeFile(installFolder() + QStringLiteral("/bin/korvanta"), programOf("1.0"));
        QFile::setPermissions(installFolder() + QStringLiteral("/bin/korvanta"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(installFolder() + QStringLiteral("/only-in-1.0"), "old");
        writeFile(installFolder() + QStringLiteral("/Info.json"), bundleInformation("10"));
        writeFile(installFolder() + QStringLiteral("/.korvanta-installation"), "Korvanta");

        release = makeTarGz(releaseTree("2.0", "20"));
        publish(release);
    }

    ~AppcastUpdaterTest() override
    {
        qputenv("TMPDIR", m_previousTemp);
        updater.reset();
        // Folders a test locked would keep the sandbox from going.
        removeTree(sandbox.path());
    }

    QString appsFolder() const { return sandbox.filePath(QStringLiteral("apps")); }

    QString temporaryFolder() const { return sandbox.filePath(QStringLiteral("tmp")); }
    QString installFolder() const { return sandbox.filePath(QStringLiteral("apps/korvanta")); }
    QString downloadFolder() const { return sandbox.filePath(QStringLiteral("Downloads")); }

    // Serves `archive` as release 20 ("2.0") at `path`, announced with
    // `length` and with the signature of `signedContent` by `signer`.
    void publish(const QByteArray& archive, std::optional<qint64> length = std::nullopt,
                 std::optional<QByteArray> signedContent = std::nullopt,
                 const QString& path = QStringLiteral("/Korvanta-2.0.tar.gz"))
    {
        server.respond(QStringLiteral("/Korvanta-2.0.tar.gz"), HttpsTestServer::ok(archive));
        const QByteArray signature = signer.sign(signedContent.value_or(archive)).toBase64();
        const QByteArray feed =
            "<?xml version=\"1.0\"?><rss version=\"2.0\" "
            "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"><channel><title>Korvanta</title>"
            "<item><title>Korvanta 1.0</title><sparkle:version>10</sparkle:version>"
            "<enclosure url=\"" + server.url(QStringLiteral("/Korvanta-1.0.tar.gz")).toEncoded() +
            "\" length=\"5\" sparkle:edSignature=\"" + signature + "\"/></item>"
            "<item><title>Korvanta 2.0</title><sparkle:version>20</sparkle:version>"
            "<sparkle:shortVersionString>2.0</sparkle:shortVersionString>"
            "<description><![CDATA[<p>Calmer taps.</p>]]></description>"
            "<enclosure url=\"" + server.url(path).toEncoded() + "\" length=\"" +
            QByteArray::number(length.value_or(archive.size())) + "\" sparkle:edSignature=\"" + signature +
            "\"/></item></channel></rss>";
        server.respond(QStringLiteral("/appcast.xml"), HttpsTestServer::ok(feed));
    }

    void makeUpdater(QString version = QStringLiteral("10"), QString installDirectory = {})
    {
        auto driver = std::make_unique<ScriptedUserDriver>();
        user = driver.get();
        InstalledProgram program{version, QStringLiteral("1.0"),
                                 Installation{installDirectory.isEmpty() ? installFolder() : installDirectory,
                                              QStringLiteral("bin/korvanta")},
                                 downloadFolder()};
        updater = std::make_unique<AppcastUpdater>(
            UpdaterConfiguration{server.url(QStringLiteral("/appcast.xml")), key.publicKey}, std::move(program),
            std::move(driver), defaults, workspace, scheduler,
            [this] { return QDateTime::fromSecsSinceEpoch(1766124000).addMSecs(qint64(scheduler.now() * 1000)); },
            HttpsTestServer::clientConfiguration(), [this](const QString& program) {
                relaunched << program;
                QProcess run;
                run.start(program, {});
                run.waitForFinished(5000);
                relaunchedSaid = run.readAllStandardOutput().trimmed();
                return true;
            });
    }

    // Runs the event loop until the updater is back at rest.
    bool settles()
    {
        return QTest::qWaitFor([this] { return updater->canCheckForUpdates(); }, 10000);
    }

    bool installUnchanged() const
    {
        return readFile(installFolder() + QStringLiteral("/bin/korvanta")) == programOf("1.0") &&
               QFile::exists(installFolder() + QStringLiteral("/only-in-1.0"));
    }

    // What lies beside the installation and in it, as one list.
    QStringList appsTree() const { return treeOf(appsFolder()); }
    static QStringList inInstallFolder(const QStringList& paths)
    {
        QStringList tree{QStringLiteral("korvanta")};
        for (const QString& path : paths)
            tree << QStringLiteral("korvanta/") + path;
        tree.sort();
        return tree;
    }

    QTemporaryDir sandbox;
    QByteArray m_previousTemp;
    HttpsTestServer server;
    VirtualScheduler scheduler{0.0};
    UserDefaults defaults{QStringLiteral("com.velmor.korvanta"), sandbox.filePath(QStringLiteral("config"))};
    FakeWorkspace workspace;
    SigningKey key = SigningKey::generate();
    SigningKey signer = key;
    QByteArray release;
    ScriptedUserDriver* user = nullptr;
    std::unique_ptr<AppcastUpdater> updater;
    QStringList relaunched;
    QByteArray relaunchedSaid;
};

TEST_F(AppcastUpdaterTest, SaysSoWhenTheProgramIsUpToDate)
{
    makeUpdater(QStringLiteral("20"));
    QSignalSpy canCheck(updater.get(), &Updater::canCheckForUpdatesChanged);
    updater->start();
    ASSERT_TRUE(updater->canCheckForUpdates());
    updater->checkForUpdates();
    EXPECT_FALSE(updater->canCheckForUpdates());
    updater->checkForUpdates(); // while one runs: nothing
    ASSERT_TRUE(settles());
    EXPECT_EQ(user->steps, QStringList({"checking", "up to date: 1.0"}));
    EXPECT_EQ(server.requests, QStringList({"/appcast.xml"}));
    ASSERT_EQ(canCheck.count(), 3);
    EXPECT_EQ(canCheck[1][0].toBool(), false);
}

TEST_F(AppcastUpdaterTest, InstallsAVerifiedReleaseAndStartsTheNewProgram)
{
    makeUpdater();
    updater->start();
    updater->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !relaunched.isEmpty(); }, 10000));

    EXPECT_EQ(user->steps, QStringList({"checking", "found 2.0 over 1.0", "downloading", "ready to install 2.0",
                                        "installing", "dismissed"}));
    EXPECT_EQ(user->releaseNotes, QStringLiteral("<p>Calmer taps.</p>"));
    EXPECT_EQ(user->lastReceived, release.size());
    EXPECT_EQ(relaunched, QStringList({installFolder() + QStringLiteral("/bin/korvanta")}));
    EXPECT_EQ(relaunchedSaid, "korvanta 2.0");
    const QStringList newTree = {".korvanta-installation", "Info.json", "README", "bin", "bin/korvanta"};
    EXPECT_EQ(treeOf(installFolder()), newTree);
    EXPECT_EQ(appsTree(), inInstallFolder(newTree)) << "the old tree is gone";
    EXPECT_EQ(treeOf(temporaryFolder()), QStringList());
    EXPECT_TRUE(updater->canCheckForUpdates());
}

TEST_F(AppcastUpdaterTest, RefusesAndDeletesADownloadThatDoesNotMatchItsAnnouncement)
{
    QByteArray tampered = release;
    tampered[tampered.size() - 20] = static_cast<char>(tampered[tampered.size() - 20] ^ 0x40);
    const QByteArray escaping = makeTarGz({
        ArchiveEntry::file(QStringLiteral("bin/korvanta"), programOf("2.0"), 0755),
        ArchiveEntry::file(QStringLiteral("../planted"), "x"),
    });
    const QByteArray linkingOut = makeTarGz({
        ArchiveEntry::file(QStringLiteral("bin/korvanta"), programOf("2.0"), 0755),
        ArchiveEntry::symlink(QStringLiteral("lib"), QStringLiteral("../../..")),
    });
    const QUrl httpAddress(QStringLiteral("http://127.0.0.1:%1/Korvanta-2.0.tar.gz").arg(server.url({}).port()));
    server.respond(QStringLiteral("/moved.tar.gz"), HttpsTestServer::redirect(302, httpAddress));

    struct Row {
        const char* name;
        std::function<void()> publishRelease;
        QString error;
    };
    const std::vector<Row> rows = {
        {"tampered on the way", [&] { publish(tampered, std::nullopt, release); }, notSigned},
        {"signed with another key",
         [&] {
             signer = SigningKey::generate();
             publish(release);
             signer = key;
         },
         notSigned},
        {"longer than announced", [&] { publish(release, release.size() - 1); },
         QStringLiteral("error: The update is larger than its announcement says.")},
        {"shorter than announced", [&] { publish(release, release.size() + 1); },
         QStringLiteral("error: The update is smaller than its announcement says.")},
        {"sent on to plain http",
         [&] { publish(release, std::nullopt, std::nullopt, QStringLiteral("/moved.tar.gz")); },
         QStringLiteral("error: The update server sent the request to an address that is not secure.")},
        {"a signed archive with a climbing path", [&] { publish(escaping); },
         QStringLiteral("error: The update contains files that would be placed outside its folder, so it was not "
                        "installed.")},
        {"a signed archive with a link out of its folder", [&] { publish(linkingOut); },
         QStringLiteral("error: The update contains files that would be placed outside its folder, so it was not "
                        "installed.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.publishRelease();
        makeUpdater();
        updater->start();
        updater->checkForUpdates();
        ASSERT_TRUE(settles());
        ASSERT_FALSE(user->steps.isEmpty());
        EXPECT_EQ(user->steps.back(), row.error);
        EXPECT_TRUE(relaunched.isEmpty());
        EXPECT_TRUE(installUnchanged());
        EXPECT_EQ(appsTree(), inInstallFolder(installedTree));
        EXPECT_EQ(treeOf(temporaryFolder()), QStringList()) << "the download is deleted";
    }
}

TEST_F(AppcastUpdaterTest, RefusesAndDeletesASignedReleaseThatIsNotTheAnnouncedVersion)
{
    std::vector<ArchiveEntry> unnamed = releaseTree("2.0", "20");
    unnamed.erase(unnamed.begin() + 2);
    std::vector<ArchiveEntry> linkedInformation = releaseTree("2.0", "20");
    linkedInformation[2] = ArchiveEntry::symlink(QStringLiteral("Info.json"), QStringLiteral("README"));
    linkedInformation.push_back(ArchiveEntry::file(QStringLiteral("README"), bundleInformation("20")));
    struct Row {
        const char* name;
        std::vector<ArchiveEntry> tree;
        QString error;
    };
    const std::vector<Row> rows = {
        {"an older signed release replayed", releaseTree("0.9", "9"),
         QStringLiteral("error: The update holds version 9 of Korvanta, not the version 20 it was announced as, so it "
                        "was deleted.")},
        {"a newer one than announced", releaseTree("2.1", "21"),
         QStringLiteral("error: The update holds version 21 of Korvanta, not the version 20 it was announced as, so it "
                        "was deleted.")},
        {"no information dictionary", unnamed,
         QStringLiteral("error: The update does not say which version of Korvanta it holds, so it was deleted.")},
        {"the dictionary a link", linkedInformation,
         QStringLiteral("error: The update does not say which version of Korvanta it holds, so it was deleted.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        publish(makeTarGz(row.tree));
        makeUpdater();
        updater->start();
        updater->checkForUpdates();
        ASSERT_TRUE(settles());
        EXPECT_EQ(user->steps.back(), row.error);
        EXPECT_TRUE(relaunched.isEmpty());
        EXPECT_TRUE(installUnchanged());
        EXPECT_EQ(appsTree(), inInstallFolder(installedTree));
        EXPECT_EQ(treeOf(temporaryFolder()), QStringList()) << "the download is deleted";
    }
}

TEST_F(AppcastUpdaterTest, ReplacesOnlyKorvantasOwnMarkedFolder)
{
    // Korvanta copied into a folder of the user's programs, beside others.
    const QString programs = sandbox.filePath(QStringLiteral("programs"));
    QDir().mkpath(programs + QStringLiteral("/bin"));
    writeFile(programs + QStringLiteral("/bin/korvanta"), programOf("1.0"));
    QFile::setPermissions(programs + QStringLiteral("/bin/korvanta"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(programs + QStringLiteral("/bin/other-tool"), "another program");
    writeFile(programs + QStringLiteral("/notes.txt"), "the user's own");
    const QStringList before = treeOf(programs);

    makeUpdater(QStringLiteral("10"), programs);
    updater->start();
    updater->checkForUpdates();
    ASSERT_TRUE(settles());
    const QString saved = downloadFolder() + QStringLiteral("/Korvanta-2.0.tar.gz");
    EXPECT_EQ(user->steps, QStringList({"checking", "found 2.0 over 1.0", "downloading", "saved: " + saved}));
    EXPECT_EQ(readFile(saved), release);
    EXPECT_EQ(treeOf(programs), before) << "a folder that is not Korvanta's own is never emptied";
    EXPECT_EQ(readFile(programs + QStringLiteral("/notes.txt")), "the user's own");
    EXPECT_EQ(treeOf(sandbox.path()).filter(QStringLiteral(".update-")), QStringList());
    EXPECT_TRUE(relaunched.isEmpty());
}

TEST_F(AppcastUpdaterTest, LeavesNoTreeBesideTheInstallation)
{
    // Something a link in a refused release points at, which must keep its mode.
    const QString victim = appsFolder() + QStringLiteral("/victim");
    writeFile(victim, "not Korvanta's");
    QFile::setPermissions(victim, QFile::ReadOwner);
    const auto victimMode = [&] {
        struct stat status {};
        lstat(QFile::encodeName(victim).constData(), &status);
        return status.st_mode & 07777;
    };
    {
        SCOPED_TRACE("a refused release with a locked folder and a link that points out");
        std::vector<ArchiveEntry> tree = releaseTree("2.0", "20");
        ArchiveEntry locked = ArchiveEntry::folder(QStringLiteral("locked"));
        locked.mode = 0555;
        tree.push_back(locked);
        tree.push_back(ArchiveEntry::file(QStringLiteral("locked/data"), "x"));
        tree.push_back(ArchiveEntry::symlink(QStringLiteral("locked/up"), QStringLiteral(".")));
        tree.push_back(ArchiveEntry::symlink(QStringLiteral("locked/out"), QStringLiteral("up/../../victim")));
        publish(makeTarGz(tree));
        makeUpdater();
        updater->start();
        updater->checkForUpdates();
        ASSERT_TRUE(settles());
        EXPECT_EQ(user->steps.back(), QStringLiteral("error: The update contains files that would be placed outside "
                                                     "its folder, so it was not installed."));
        EXPECT_TRUE(installUnchanged());
        EXPECT_EQ(appsTree(), inInstallFolder(installedTree) + QStringList{"victim"});
        EXPECT_EQ(victimMode(), 0400u) << "nothing is changed through a link";
    }
    {
        SCOPED_TRACE("the old tree of a finished install, with a locked folder of its own");
        QDir().mkpath(installFolder() + QStringLiteral("/share"));
        writeFile(installFolder() + QStringLiteral("/share/data"), "old");
        QFile::link(victim, installFolder() + QStringLiteral("/share/victim"));
        QFile::setPermissions(installFolder() + QStringLiteral("/share"),
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        publish(release);
        makeUpdater();
        updater->start();
        updater->checkForUpdates();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !relaunched.isEmpty(); }, 10000));
        EXPECT_EQ(appsTree(), inInstallFolder({".korvanta-installation", "Info.json", "README", "bin", "bin/korvanta"}) +
                                  QStringList{"victim"});
        EXPECT_EQ(readFile(victim), "not Korvanta's");
        EXPECT_EQ(victimMode(), 0400u);
    }
}

TEST_F(AppcastUpdaterTest, UnpacksWhileTheWindowsGoOnAnsweringAndCanBeCancelled)
{
    std::vector<ArchiveEntry> tree = releaseTree("2.0", "20");
    tree.push_back(ArchiveEntry::folder(QStringLiteral("share")));
    for (int file = 0; file < 60000; ++file)
        tree.push_back(ArchiveEntry::file(QStringLiteral("share/%1").arg(file), "x"));
    publish(makeTarGz(tree));
    makeUpdater();
    updater->start();
    updater->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([this] { return user->steps.contains(QStringLiteral("installing")); }, 10000));

    // The event loop turns while the archive is unpacked: a timer of its
    // own fires, and the unpack's progress reaches the window.
    int turns = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&turns] { ++turns; });
    ticking.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns > 2 && !user->installProgress.empty(); }, 10000));
    EXPECT_FALSE(updater->canCheckForUpdates()) << "still installing";
    const auto [done, total] = user->installProgress.back();
    EXPECT_GT(total, 0);
    EXPECT_LT(done, total);

    user->cancelRunningStep();
    ASSERT_TRUE(settles());
    EXPECT_EQ(user->steps.back(), QStringLiteral("dismissed"));
    EXPECT_TRUE(relaunched.isEmpty());
    EXPECT_TRUE(installUnchanged());
    EXPECT_EQ(appsTree(), inInstallFolder(installedTree)) << "the cancelled tree is removed";
    EXPECT_EQ(treeOf(temporaryFolder()), QStringList());
}

TEST_F(AppcastUpdaterTest, FetchesReleaseNotesThatLiveOnAPageOfTheirOwn)
{
    const QByteArray signature = key.sign(release).toBase64();
    const auto feedWithNotesAt = [&](const QString& path) {
        return "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"><channel>"
               "<item><sparkle:version>20</sparkle:version><sparkle:shortVersionString>2.0</sparkle:shortVersionString>"
               "<sparkle:releaseNotesLink>" + server.url(path).toEncoded() + "</sparkle:releaseNotesLink>"
               "<enclosure url=\"" + server.url(QStringLiteral("/Korvanta-2.0.tar.gz")).toEncoded() + "\" length=\"" +
               QByteArray::number(release.size()) + "\" sparkle:edSignature=\"" + signature + "\"/></item></channel></rss>";
    };
    server.respond(QStringLiteral("/notes.html"), HttpsTestServer::ok("<p>Notes of their own.</p>"));
    const std::vector<std::pair<const char*, QString>> rows = {
        {"/notes.html", QStringLiteral("<p>Notes of their own.</p>")},
        {"/no-such-notes.html", QString()},
    };
    for (const auto& [path, notes] : rows) {
        SCOPED_TRACE(path);
        server.respond(QStringLiteral("/appcast.xml"), HttpsTestServer::ok(feedWithNotesAt(QString::fromLatin1(path))));
        makeUpdater();
        user->choice = UpdateChoice::remindLater;
        updater->start();
        updater->checkForUpdates();
        ASSERT_TRUE(settles());
        EXPECT_EQ(user->steps, QStringList({"checking", "found 2.0 over 1.0"}));
        EXPECT_EQ(user->releaseNotes, notes) << "notes that cannot be fetched leave the offer without them";
    }
}

TEST_F(AppcastUpdaterTest, SavesTheReleaseWhenTheProgramsFolderCannotBeReplaced)
{
    // A folder that is not there cannot be written either.
    makeUpdater(QStringLiteral("10"), sandbox.filePath(QStringLiteral("read-only/korvanta")));
    updater->start();
    updater->checkForUpdates();
    ASSERT_TRUE(settles());
    const QString saved = downloadFolder() + QStringLiteral("/Korvanta-2.0.tar.gz");
    EXPECT_EQ(user->steps, QStringList({"checking", "found 2.0 over 1.0", "downloading", "saved: " + saved}));
    EXPECT_EQ(readFile(saved), release);
    EXPECT_EQ(workspace.opened, std::vector<QUrl>({QUrl::fromLocalFile(downloadFolder())}));
    EXPECT_TRUE(relaunched.isEmpty());
    EXPECT_EQ(treeOf(temporaryFolder()), QStringList());

    // A second copy does not overwrite the first.
    updater->checkForUpdates();
    ASSERT_TRUE(settles());
    EXPECT_EQ(user->steps.back(), "saved: " + downloadFolder() + QStringLiteral("/Korvanta-2.0 (2).tar.gz"));
}

TEST_F(AppcastUpdaterTest, AServerThatStallsIsGivenUpAfterTheTimeOut)
{
    server.respond(QStringLiteral("/appcast.xml"), HttpsTestServer::stalling("<rss version=\"2.0\"><channel>"));
    makeUpdater();
    updater->start();
    updater->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests.isEmpty(); }, 5000));
    QTest::qWait(100);
    EXPECT_FALSE(updater->canCheckForUpdates());
    scheduler.advanceBy(AppcastUpdater::networkTimeout);
    EXPECT_TRUE(updater->canCheckForUpdates());
    EXPECT_EQ(user->steps, QStringList({"checking", "error: The update server did not answer in time."}));
}

TEST_F(AppcastUpdaterTest, ACheckTheUserCancelsEndsQuietly)
{
    makeUpdater();
    updater->start();
    updater->checkForUpdates();
    user->cancelRunningStep();
    EXPECT_TRUE(updater->canCheckForUpdates());
    QTest::qWait(200);
    EXPECT_EQ(user->steps, QStringList({"checking", "dismissed"}));
}

TEST_F(AppcastUpdaterTest, ADownloadGivenUpOrNotInstalledIsDeleted)
{
    {
        SCOPED_TRACE("cancelled while it arrives");
        server.respond(QStringLiteral("/Korvanta-2.0.tar.gz"), HttpsTestServer::stalling(release));
        makeUpdater();
        updater->start();
        updater->checkForUpdates();
        ASSERT_TRUE(QTest::qWaitFor([this] { return user->lastReceived > 0; }, 5000));
        EXPECT_NE(treeOf(temporaryFolder()), QStringList());
        user->cancelRunningStep();
        EXPECT_TRUE(updater->canCheckForUpdates());
        EXPECT_EQ(user->steps.back(), QStringLiteral("dismissed"));
        EXPECT_EQ(treeOf(temporaryFolder()), QStringList());
    }
    {
        SCOPED_TRACE("not installed now");
        publish(release);
        makeUpdater();
        user->installNow = false;
        updater->start();
        updater->checkForUpdates();
        ASSERT_TRUE(settles());
        EXPECT_EQ(user->steps.back(), QStringLiteral("ready to install 2.0"));
        EXPECT_EQ(treeOf(temporaryFolder()), QStringList());
        EXPECT_TRUE(installUnchanged());
    }
}

TEST_F(AppcastUpdaterTest, ChecksByItselfOnceADayWhenSwitchedOn)
{
    makeUpdater();
    user->choice = UpdateChoice::remindLater;
    updater->start();
    scheduler.advanceBy(0);
    EXPECT_TRUE(server.requests.isEmpty()) << "off by default";

    QSignalSpy automatic(updater.get(), &Updater::automaticallyChecksForUpdatesChanged);
    updater->setAutomaticallyChecksForUpdates(true);
    EXPECT_EQ(defaults.boolValue(QLatin1String(AppcastUpdater::automaticChecksKey)), true);
    EXPECT_EQ(automatic.count(), 1);
    scheduler.advanceBy(0);
    ASSERT_TRUE(settles());
    EXPECT_EQ(server.requests, QStringList({"/appcast.xml"}));
    EXPECT_EQ(user->steps, QStringList({"found 2.0 over 1.0"})) << "an automatic check shows only what it found";

    scheduler.advanceBy(AppcastUpdater::checkInterval - 1);
    EXPECT_EQ(server.requests.size(), 1);
    scheduler.advanceBy(1);
    ASSERT_TRUE(settles());
    EXPECT_EQ(server.requests.size(), 2);

    // A new start remembers the last check and waits for the rest of the day.
    scheduler.advanceBy(10 * 3600);
    makeUpdater();
    user->choice = UpdateChoice::remindLater;
    updater->start();
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
    scheduler.advanceBy(14 * 3600 - 1);
    EXPECT_EQ(server.requests.size(), 2);
    scheduler.advanceBy(1);
    ASSERT_TRUE(settles());
    EXPECT_EQ(server.requests.size(), 3);

    updater->setAutomaticallyChecksForUpdates(false);
    scheduler.advanceBy(3 * AppcastUpdater::checkInterval);
    EXPECT_EQ(server.requests.size(), 3);
}

TEST_F(AppcastUpdaterTest, AnOfferLeftOpenHoldsTheNextCheckBackUntilItIsAnswered)
{
    defaults.setBool(QLatin1String(AppcastUpdater::automaticChecksKey), true);
    makeUpdater();
    user->choice = std::nullopt;
    updater->start();
    scheduler.advanceBy(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return bool(user->answerOffer); }, 5000));

    scheduler.advanceBy(2 * AppcastUpdater::checkInterval);
    EXPECT_EQ(server.requests.size(), 1);
    user->answerOffer(UpdateChoice::remindLater);
    scheduler.advanceBy(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 2; }, 5000));
}

TEST_F(AppcastUpdaterTest, ASkippedVersionIsNotOfferedByItselfAgain)
{
    defaults.setBool(QLatin1String(AppcastUpdater::automaticChecksKey), true);
    makeUpdater();
    user->choice = UpdateChoice::skip;
    updater->start();
    scheduler.advanceBy(0);
    ASSERT_TRUE(settles());
    EXPECT_EQ(user->steps, QStringList({"found 2.0 over 1.0"}));
    EXPECT_EQ(defaults.stringValue(QLatin1String(AppcastUpdater::skippedVersionKey)), QStringLiteral("20"));

    scheduler.advanceBy(AppcastUpdater::checkInterval);
    ASSERT_TRUE(settles());
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(user->steps.size(), 1) << "not offered again";

    // Asked for, it is still offered.
    user->choice = UpdateChoice::remindLater;
    updater->checkForUpdates();
    ASSERT_TRUE(settles());
    EXPECT_EQ(user->steps.back(), QStringLiteral("found 2.0 over 1.0"));
}

TEST_F(AppcastUpdaterTest, AnAutomaticCheckThatFailsTroublesNobody)
{
    server.respond(QStringLiteral("/appcast.xml"), HttpsTestServer::ok("<html>maintenance</html>"));
    defaults.setBool(QLatin1String(AppcastUpdater::automaticChecksKey), true);
    makeUpdater();
    updater->start();
    scheduler.advanceBy(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests.isEmpty(); }, 5000));
    ASSERT_TRUE(settles());
    EXPECT_EQ(user->steps, QStringList());

    updater->checkForUpdates();
    ASSERT_TRUE(settles());
    EXPECT_EQ(user->steps.back(), QStringLiteral("error: The update feed could not be read. Please try again later."));
}

} // namespace
} // namespace korvanta
