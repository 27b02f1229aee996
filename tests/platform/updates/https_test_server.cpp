#include "https_test_server.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace korvanta {

namespace {

QByteArray certificateFile(const char* name)
{
    QFile file(QStringLiteral(KORVANTA_TEST_CERTIFICATES "/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

HttpsTestServer::HttpsTestServer(Certificate certificate, QObject* parent)
    : QObject(parent)
{
    const bool trusted = certificate == Certificate::trusted;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificateFile(trusted ? "server.pem" : "untrusted.pem")));
    configuration.setPrivateKey(QSslKey(certificateFile(trusted ? "server.key" : "untrusted.key"), QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (m_server.hasPendingConnections())
            serve(static_cast<QSslSocket*>(m_server.nextPendingConnection()));
    });
    m_server.listen(QHostAddress::LocalHost);
}

QSslConfiguration HttpsTestServer::clientConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromData(certificateFile("ca.pem")));
    return configuration;
}

HttpsTestServer::Response HttpsTestServer::ok(QByteArray body)
{
    Response response;
    response.body = std::move(body);
    return response;
}

HttpsTestServer::Response HttpsTestServer::error(int status)
{
    Response response;
    response.status = status;
    response.body = "error";
    return response;
}

HttpsTestServer::Response HttpsTestServer::redirect(int status, const QUrl& location)
{
    Response response;
    response.status = status;
    response.location = location.toEncoded();
    return response;
}

HttpsTestServer::Response HttpsTestServer::stalling(QByteArray body)
{
    Response response = ok(std::move(body));
    response.stalls = true;
    return response;
}

HttpsTestServer::Response HttpsTestServer::dripping(QByteArray body)
{
    Response response = ok(std::move(body));
    response.drips = true;
    return response;
}

QUrl HttpsTestServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void HttpsTestServer::serve(QSslSocket* socket)
{
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QIODevice::readyRead, this, [this, socket, request] {
        *request += socket->readAll();
        const qsizetype end = request->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
        const QString path = line.size() >= 2 ? QString::fromLatin1(line[1]) : QString();
        request->clear();
        requests << path;
        emit requested(path);

        const Response response = m_responses.value(path, error(404));
        const qint64 length = response.contentLength >= 0 ? response.contentLength : response.body.size();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n" +
                          "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n";
        if (!response.location.isEmpty())
            head += "Location: " + response.location + "\r\n";
        head += response.headers;
        socket->write(head + "\r\n");
        if (response.stalls) {
            socket->write(response.body.left(response.body.size() / 2));
            return;
        }
        if (response.drips) {
            drip(socket, response.body);
            return;
        }
        socket->write(response.body);
        socket->disconnectFromHost();
    });
}

void HttpsTestServer::drip(QSslSocket* socket, QByteArray rest)
{
    if (rest.isEmpty())
        return;
    // Once the byte before has been handed on, so that each reaches the client on its own.
    QTimer::singleShot(1, socket, [this, socket, rest] {
        socket->write(rest.left(1));
        socket->flush();
        drip(socket, rest.mid(1));
    });
}

} // namespace korvanta
