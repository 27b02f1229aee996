#include "platform/updates/https_client.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace korvanta {

namespace {

bool isHttps(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

QString redirectLoop()
{
    return QObject::tr("The update server sent the request on from address to address without end, so nothing was "
                       "fetched.");
}

QString unreachable()
{
    return QObject::tr("The update server could not be reached. Check your connection to the internet and try again.");
}

} // namespace

HttpsClient::HttpsClient(QSslConfiguration sslConfiguration, Scheduler& scheduler, double timeout, QObject* parent)
    : QObject(parent)
    , m_sslConfiguration(std::move(sslConfiguration))
    , m_scheduler(scheduler)
    , m_timeout(timeout)
{
    m_network.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

HttpsClient::~HttpsClient()
{
    cancel();
}

QNetworkReply* HttpsClient::send(const QUrl& url, Completion done)
{
    cancel();
    m_done = std::move(done);
    if (!isHttps(url)) {
        fail(tr("The update address is not secure."));
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(m_sslConfiguration);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The bytes as the server holds them: the signature and the length are
    // those of the file, not of what a compressing server makes of it.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    // Each hop is checked before it is followed: a server must not lead the
    // request off https.
    // Each hop is checked before it is followed: a server must not lead the
    // request off https, nor round in a circle.
    auto visited = std::make_shared<QList<QUrl>>(QList<QUrl>{url.adjusted(QUrl::RemoveFragment)});
    connect(reply, &QNetworkReply::redirected, this, [this, reply, visited](const QUrl& target) {
        if (!isHttps(target)) {
            fail(tr("The update server sent the request to an address that is not secure."));
            return;
        }
        const QUrl hop = target.adjusted(QUrl::RemoveFragment);
        if (visited->contains(hop) || visited->size() > maximumRedirects) {
            fail(redirectLoop());
            return;
        }
        visited->append(hop);
        emit reply->redirectAllowed();
    });
    armTimeout();
    return reply;
}

void HttpsClient::get(const QUrl& url, qint64 maximumSize, Completion done)
{
    // The whole of a small answer is bounded, not only the pauses in it:
    // the time-out is not armed again as bytes arrive.
    QNetworkReply* reply = send(url, std::move(done));
    if (!reply)
        return;
    auto body = std::make_shared<QByteArray>();
    connect(reply, &QIODevice::readyRead, this, [this, reply, body, maximumSize] {
        *body += reply->read(maximumSize + 1 - body->size());
        if (body->size() > maximumSize)
            fail(tr("The update server sent more than was expected."));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, maximumSize] {
        if (reply != m_reply)
            return;
        if (auto error = errorOf(*reply)) {
            fail(*error);
            return;
        }
        *body += reply->read(maximumSize + 1 - body->size());
        if (body->size() > maximumSize) {
            fail(tr("The update server sent more than was expected."));
            return;
        }
        finish({std::nullopt, *body});
    });
}

void HttpsClient::download(const QUrl& url, qint64 length, QIODevice& destination, Progress progress, Completion done)
{
    QNetworkReply* reply = send(url, std::move(done));
    if (!reply)
        return;
    m_deadlineTask = m_scheduler.schedule(downloadDeadline(length), [this] {
        fail(tr("The download of the update timed out: the server sent it too slowly. Please try again later."));
    });
    auto received = std::make_shared<qint64>(0);
    const QString tooLong = tr("The update is larger than its announcement says.");
    const auto take = [this, reply, received, length, &destination, tooLong]() -> bool {
        // One byte beyond the announced length is enough to know it is wrong.
        const QByteArray chunk = reply->read(length + 1 - *received);
        *received += chunk.size();
        if (*received > length) {
            fail(tooLong);
            return false;
        }
        if (destination.write(chunk) != chunk.size()) {
            fail(tr("The update could not be saved: %1").arg(destination.errorString()));
            return false;
        }
        return true;
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, length, tooLong] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > length)
            fail(tooLong);
    });
    connect(reply, &QIODevice::readyRead, this, [this, take, received, length, progress] {
        if (!take())
            return;
        armTimeout();
        if (progress)
            progress(*received, length);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, take, received, length] {
        if (reply != m_reply)
            return;
        if (auto error = errorOf(*reply)) {
            fail(*error);
            return;
        }
        if (!take())
            return;
        if (*received != length) {
            fail(tr("The update is smaller than its announcement says."));
            return;
        }
        finish({});
    });
}

void HttpsClient::cancel()
{
    m_timeoutTask.cancel();
    m_deadlineTask.cancel();
    m_done = nullptr;
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpsClient::armTimeout()
{
    m_timeoutTask.cancel();
    m_timeoutTask = m_scheduler.schedule(m_timeout, [this] { fail(tr("The update server did not answer in time.")); });
}

void HttpsClient::finish(const Result& result)
{
    Completion done = std::move(m_done);
    cancel();
    if (done)
        done(result);
}

void HttpsClient::fail(const QString& error)
{
    finish({error, {}});
}

std::optional<QString> HttpsClient::errorOf(QNetworkReply& reply) const
{
    switch (reply.error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::SslHandshakeFailedError:
        return tr("The identity of the update server could not be verified, so nothing was fetched from it.");
    case QNetworkReply::InsecureRedirectError:
        return tr("The update server sent the request to an address that is not secure.");
    case QNetworkReply::TooManyRedirectsError:
        return redirectLoop();
    default:
        if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return tr("The update server answered with an error (%1).")
                .arg(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        return unreachable();
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        return tr("The update server answered with an error (%1).").arg(status);
    return std::nullopt;
}

} // namespace korvanta
