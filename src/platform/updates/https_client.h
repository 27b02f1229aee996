#pragma once

#include "platform/dispatch/scheduler.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QIODevice;

namespace korvanta {

// Fetches from the update server over https and nothing less: the server's
// certificate is checked against the given trust and its errors are never
// ignored, a redirect may only lead to another https address and never
// back to one it came from, a request that sends nothing for `timeout`
// seconds is given up, a download that has not arrived by its deadline too,
// and no answer may be longer than its caller allows. One request at a time.
//
// Main thread.
class HttpsClient final : public QObject {
    Q_OBJECT

public:
    struct Result {
        std::optional<QString> error; // in words for the user; none on success
        QByteArray body;              // only for get()
    };
    using Completion = std::function<void(const Result& result)>;
    using Progress = std::function<void(qint64 received, qint64 expected)>;

    static constexpr int maximumRedirects = 5;

    // A download must arrive within the minimum time plus the time its
    // announced length takes at the slowest rate accepted, however steadily
    // its bytes drip in.
    static constexpr double minimumDownloadTime = 60;    // seconds
    static constexpr double minimumDownloadRate = 20000; // bytes a second
    static constexpr double downloadDeadline(qint64 length) // seconds
    {
        return minimumDownloadTime + static_cast<double>(length) / minimumDownloadRate;
    }

    HttpsClient(QSslConfiguration sslConfiguration, Scheduler& scheduler, double timeout, QObject* parent = nullptr);
    ~HttpsClient() override;

    // The body, at most `maximumSize` bytes, within `timeout` in all.
    void get(const QUrl& url, qint64 maximumSize, Completion done);
    // Writes exactly `length` bytes to `destination`; a longer or shorter
    // answer fails. The time-out counts from the last bytes that arrived, the
    // deadline from the start.
    void download(const QUrl& url, qint64 length, QIODevice& destination, Progress progress, Completion done);
    // Gives up the running request; its completion is not called.
    void cancel();

    bool isBusy() const { return m_reply != nullptr; }

private:
    // Starts the request in place of any running one; none when the address
    // is refused, which `done` has then been told.
    QNetworkReply* send(const QUrl& url, Completion done);
    void armTimeout();
    void finish(const Result& result);
    void fail(const QString& error);
    std::optional<QString> errorOf(QNetworkReply& reply) const;

    QNetworkAccessManager m_network;
    QSslConfiguration m_sslConfiguration;
    Scheduler& m_scheduler;
    double m_timeout; // seconds
    QPointer<QNetworkReply> m_reply;
    ScheduledTask m_timeoutTask;
    ScheduledTask m_deadlineTask;
    Completion m_done;
};

} // namespace korvanta
