#include "platform/updates/https_client.h"

#include "https_test_server.h"
#include "qt_test_printers.h"
#include "virtual_scheduler.h"

#include <QBuffer>
#include <QTest>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

constexpr double timeout = 30.0; // seconds

class HttpsClientTest : public testing::Test {
protected:
    // Runs the event loop until the request is answered, for a few real seconds at most.
    std::optional<HttpsClient::Result> get(const QUrl& url, qint64 maximumSize = 1000)
    {
        std::optional<HttpsClient::Result> result;
        client.get(url, maximumSize, [&](const HttpsClient::Result& r) { result = r; });
        (void)QTest::qWaitFor([&] { return result.has_value(); }, 5000);
        return result;
    }

    std::optional<HttpsClient::Result> download(const QUrl& url, qint64 length)
    {
        std::optional<HttpsClient::Result> result;
        file.open(QIODevice::WriteOnly);
        client.download(url, length, file, {}, [&](const HttpsClient::Result& r) { result = r; });
        (void)QTest::qWaitFor([&] { return result.has_value(); }, 5000);
        return result;
    }

    HttpsTestServer server;
    VirtualScheduler scheduler;
    HttpsClient client{HttpsTestServer::clientConfiguration(), scheduler, timeout};
    QBuffer file;
};

TEST_F(HttpsClientTest, FetchesFromATrustedServer)
{
    ASSERT_TRUE(server.isListening());
    server.respond(QStringLiteral("/feed"), HttpsTestServer::ok("hello"));
    const auto result = get(server.url(QStringLiteral("/feed")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, std::nullopt);
    EXPECT_EQ(result->body, "hello");
}

TEST_F(HttpsClientTest, RefusesWhatIsNotPlainlySafe)
{
    HttpsTestServer untrusted(HttpsTestServer::Certificate::untrusted);
    untrusted.respond(QStringLiteral("/feed"), HttpsTestServer::ok("hello"));
    const QUrl httpTarget(QStringLiteral("http://127.0.0.1:%1/feed").arg(server.url({}).port()));
    server.respond(QStringLiteral("/feed"), HttpsTestServer::ok("hello"));
    server.respond(QStringLiteral("/to-http"), HttpsTestServer::redirect(302, httpTarget));
    server.respond(QStringLiteral("/missing"), HttpsTestServer::error(404));
    server.respond(QStringLiteral("/large"), HttpsTestServer::ok(QByteArray(1001, 'x')));
    server.respond(QStringLiteral("/loop"), HttpsTestServer::redirect(302, server.url(QStringLiteral("/loop"))));
    server.respond(QStringLiteral("/ping"), HttpsTestServer::redirect(301, server.url(QStringLiteral("/pong"))));
    server.respond(QStringLiteral("/pong"), HttpsTestServer::redirect(307, server.url(QStringLiteral("/ping"))));

    struct Row {
        const char* name;
        QUrl url;
        QString error;
    };
    const std::vector<Row> rows = {
        {"an untrusted certificate", untrusted.url(QStringLiteral("/feed")),
         QStringLiteral("The identity of the update server could not be verified, so nothing was fetched from it.")},
        {"plain http", httpTarget, QStringLiteral("The update address is not secure.")},
        {"a redirect to plain http", server.url(QStringLiteral("/to-http")),
         QStringLiteral("The update server sent the request to an address that is not secure.")},
        {"an error status", server.url(QStringLiteral("/missing")),
         QStringLiteral("The update server answered with an error (404).")},
        {"more than allowed", server.url(QStringLiteral("/large")),
         QStringLiteral("The update server sent more than was expected.")},
        {"a redirect that leads back to itself", server.url(QStringLiteral("/loop")),
         QStringLiteral("The update server sent the request on from address to address without end, so nothing "
                        "was fetched.")},
        {"two redirects that lead to each other", server.url(QStringLiteral("/ping")),
         QStringLiteral("The update server sent the request on from address to address without end, so nothing "
                        "was fetched.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = get(row.url);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error, row.error);
        EXPECT_TRUE(result->body.isEmpty());
    }
    EXPECT_EQ(untrusted.requests, QStringList());
    server.requests.removeIf([](const QString& path) { return path == "/loop" || path == "/ping" || path == "/pong"; });
    EXPECT_EQ(server.requests, QStringList({"/to-http", "/missing", "/large"}));
}

TEST_F(HttpsClientTest, FollowsARedirectToAnotherHttpsAddress)
{
    server.respond(QStringLiteral("/old"), HttpsTestServer::redirect(301, server.url(QStringLiteral("/new"))));
    server.respond(QStringLiteral("/new"), HttpsTestServer::ok("moved"));
    const auto result = get(server.url(QStringLiteral("/old")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, std::nullopt);
    EXPECT_EQ(result->body, "moved");
}

TEST_F(HttpsClientTest, DownloadsExactlyTheAnnouncedLength)
{
    const QByteArray archive(5000, 'a');
    server.respond(QStringLiteral("/exact"), HttpsTestServer::ok(archive));
    server.respond(QStringLiteral("/short"), HttpsTestServer::ok(archive.left(4999)));
    server.respond(QStringLiteral("/long"), HttpsTestServer::ok(archive + 'b'));
    // A server that announces less than it then sends.
    auto unannounced = HttpsTestServer::ok(archive + 'b');
    unannounced.contentLength = 5000;
    server.respond(QStringLiteral("/unannounced"), unannounced);

    struct Row {
        const char* path;
        std::optional<QString> error;
    };
    const Row rows[] = {
        {"/exact", std::nullopt},
        {"/short", QStringLiteral("The update is smaller than its announcement says.")},
        {"/long", QStringLiteral("The update is larger than its announcement says.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        file.setData({});
        const auto result = download(server.url(QString::fromLatin1(row.path)), 5000);
        file.close();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error, row.error);
        EXPECT_LE(file.data().size(), 5000);
        if (!row.error) {
            EXPECT_EQ(file.data(), archive);
        }
    }
    file.setData({});
    const auto result = download(server.url(QStringLiteral("/unannounced")), 5000);
    ASSERT_TRUE(result);
    EXPECT_EQ(file.data(), archive) << "never more than the announced length is kept";
}

TEST_F(HttpsClientTest, KeepsTheBytesOfAFileTheServerSaysItCompressed)
{
    // Some servers label a .tar.gz as gzip-encoded; unpacking it on the way
    // would change the very bytes the signature covers.
    const QByteArray archive = QByteArray::fromHex("1f8b08000000000000034b4c4a0600c241243503000000");
    auto response = HttpsTestServer::ok(archive);
    response.headers = "Content-Encoding: gzip\r\n";
    server.respond(QStringLiteral("/release.tar.gz"), response);
    const auto result = download(server.url(QStringLiteral("/release.tar.gz")), archive.size());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, std::nullopt);
    EXPECT_EQ(file.data(), archive);
}

TEST_F(HttpsClientTest, AServerThatStallsIsGivenUpAfterTheTimeOut)
{
    server.respond(QStringLiteral("/stall"), HttpsTestServer::stalling(QByteArray(4000, 'z')));
    std::optional<HttpsClient::Result> result;
    qint64 received = 0;
    file.open(QIODevice::WriteOnly);
    client.download(server.url(QStringLiteral("/stall")), 4000, file,
                    [&](qint64 bytes, qint64) { received = bytes; },
                    [&](const HttpsClient::Result& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == 2000; }, 5000));

    // Bytes that arrived start the wait anew.
    scheduler.advanceBy(timeout - 1);
    EXPECT_FALSE(result);
    scheduler.advanceBy(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, QStringLiteral("The update server did not answer in time."));
    EXPECT_FALSE(client.isBusy());
}

TEST_F(HttpsClientTest, ADownloadThatDripsIsStoppedAtItsDeadline)
{
    const qint64 length = 4000;
    const double deadline = scheduler.now() + HttpsClient::downloadDeadline(length);
    server.respond(QStringLiteral("/drip"), HttpsTestServer::dripping(QByteArray(length, 'd')));
    std::optional<HttpsClient::Result> result;
    qint64 received = 0;
    file.open(QIODevice::WriteOnly);
    client.download(server.url(QStringLiteral("/drip")), length, file, [&](qint64 bytes, qint64) { received = bytes; },
                    [&](const HttpsClient::Result& r) { result = r; });

    // Every few seconds of the server's time another byte arrives, well
    // within the time-out between bytes, until the deadline.
    const double step = timeout / 4;
    for (double elapsed = scheduler.now(); elapsed + step < deadline; elapsed += step) {
        const qint64 before = received;
        ASSERT_TRUE(QTest::qWaitFor([&] { return received > before; }, 5000));
        scheduler.advanceBy(step);
        ASSERT_FALSE(result) << "stopped at " << scheduler.now() << " s";
    }
    ASSERT_LT(received, length);
    scheduler.advanceTo(deadline);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error,
              QStringLiteral("The download of the update timed out: the server sent it too slowly. Please try again later."));
    EXPECT_FALSE(client.isBusy());
}

TEST_F(HttpsClientTest, AFeedThatTricklesIsBoundedAsAWhole)
{
    server.respond(QStringLiteral("/stall"), HttpsTestServer::stalling("<rss>"));
    std::optional<HttpsClient::Result> result;
    client.get(server.url(QStringLiteral("/stall")), 1000, [&](const HttpsClient::Result& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 5000));
    scheduler.advanceBy(timeout);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, QStringLiteral("The update server did not answer in time."));
}

TEST_F(HttpsClientTest, ACancelledRequestNeverCompletes)
{
    server.respond(QStringLiteral("/feed"), HttpsTestServer::ok("hello"));
    bool completed = false;
    client.get(server.url(QStringLiteral("/feed")), 1000, [&](const HttpsClient::Result&) { completed = true; });
    client.cancel();
    QTest::qWait(200);
    scheduler.advanceBy(timeout);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(client.isBusy());
}

} // namespace
} // namespace korvanta
