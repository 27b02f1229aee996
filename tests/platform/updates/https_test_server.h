#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslConfiguration>
#include <QSslServer>
#include <QString>
#include <QUrl>

namespace korvanta {

// A small https server on 127.0.0.1 for the updater's tests. It answers GET
// requests from a table of paths; the certificate it presents is one of the
// test certificates, which only the tests' own client trusts.
class HttpsTestServer final : public QObject {
    Q_OBJECT

public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location;     // a redirect's target
        bool stalls = false;     // sends the headers and half the body, then nothing
        bool drips = false;      // sends the headers, then the body a byte at a time, each on a turn of the event loop
        qint64 contentLength = -1; // the header's value; -1: the body's size
        QByteArray headers;        // further header lines, each ending in CRLF
    };

    static Response ok(QByteArray body);
    static Response error(int status);
    static Response redirect(int status, const QUrl& location);
    static Response stalling(QByteArray body);
    static Response dripping(QByteArray body);

    enum class Certificate { trusted, untrusted };

    explicit HttpsTestServer(Certificate certificate = Certificate::trusted, QObject* parent = nullptr);

    // The client side's trust: the test authority only.
    static QSslConfiguration clientConfiguration();

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString& path) const;
    void respond(const QString& path, Response response) { m_responses.insert(path, std::move(response)); }

    // Paths asked for, in order.
    QStringList requests;

signals:
    void requested(const QString& path);

private:
    void serve(QSslSocket* socket);
    void drip(QSslSocket* socket, QByteArray rest);

    QSslServer m_server;
    QHash<QString, Response> m_responses;
};

} // namespace korvanta
