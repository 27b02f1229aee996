#include "platform/updates/appcast_updater.h"

#include "fake_workspace.h"
#include "https_test_server.h"
#include "platform/defaults/user_defaults.h"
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

#include <gtest/gtest.h>

namespace korvanta {
namespace {

const QString notSigned =
    QStringLiteral("error: The update is not signed by Korvanta’s publisher, so it was deleted. Please try again later.");

// A program that says which release it belongs to.
QByteArray programOf(const QByteArray& version)
{
    return "#!/bin/sh\necho korvanta " + version + "\n";
}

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

        release = makeTarGz({
            ArchiveEntry::folder(QStringLiteral("bin")),
            ArchiveEntry::file(QStringLiteral("bin/korvanta"), programOf("2.0"), 0755),
            ArchiveEntry::file(QStringLiteral("README"), "Korvanta 2.0"),
        });
        publish(release);
    }

    ~AppcastUpdaterTest() override { qputenv("TMPDIR", m_previousTemp); }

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

    EXPECT_EQ(user->steps,
              QStringList({"checking", "found 2.0 over 1.0", "downloading", "ready to install 2.0", "dismissed"}));
    EXPECT_EQ(user->releaseNotes, QStringLiteral("<p>Calmer taps.</p>"));
    EXPECT_EQ(user->lastReceived, release.size());
    EXPECT_EQ(relaunched, QStringList({installFolder() + QStringLiteral("/bin/korvanta")}));
    EXPECT_EQ(relaunchedSaid, "korvanta 2.0");
    EXPECT_EQ(treeOf(installFolder()), QStringList({"README", "bin", "bin/korvanta"}));
    EXPECT_EQ(treeOf(sandbox.filePath(QStringLiteral("apps"))),
              QStringList({"korvanta", "korvanta/README", "korvanta/bin", "korvanta/bin/korvanta"}));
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
        EXPECT_EQ(treeOf(sandbox.filePath(QStringLiteral("apps"))),
                  QStringList({"korvanta", "korvanta/bin", "korvanta/bin/korvanta", "korvanta/only-in-1.0"}));
        EXPECT_EQ(treeOf(temporaryFolder()), QStringList()) << "the download is deleted";
    }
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
