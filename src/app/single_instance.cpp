#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <cstring>

namespace korvanta {

namespace {

// Whether a program listens at `socketPath`.
bool answers(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    return socket.waitForConnected(SingleInstance::requestTimeout);
}

// Asks the program listening at `socketPath` to re-open; true once it has
// the request.
bool handOver(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(SingleInstance::requestTimeout))
        return false;
    socket.write(SingleInstance::reopenRequest);
    const bool sent = socket.waitForBytesWritten(SingleInstance::requestTimeout);
    socket.disconnectFromServer();
    return sent;
}

} // namespace

QString SingleInstance::defaultSocketPath()
{
    // Qt checks the runtime folder's owner and mode, and falls back to a
    // private folder of its own where the session names none.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("korvanta.socket"));
}

SingleInstance::Claim SingleInstance::claim(const QString& socketPath)
{
    if (handOver(socketPath))
        return {true, nullptr};
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    if (instance->listen(socketPath))
        return {false, std::move(instance)};
    // Another start may have begun listening in between.
    if (handOver(socketPath))
        return {true, nullptr};
    return {false, std::move(instance)};
}

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const
{
    return m_server->isListening();
}

bool SingleInstance::listen(const QString& socketPath)
{
    if (m_server->listen(socketPath))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered on it a moment ago: unless another start has just
    // begun listening, a crashed program left it behind.
    if (answers(socketPath))
        return false;
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void SingleInstance::release()
{
    m_server->close();
}

void SingleInstance::accept()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { read(peer); });
        // A peer that never finishes its request is not waited for.
        QTimer::singleShot(requestTimeout, peer, [peer] { peer->abort(); });
        read(peer);
    }
}

void SingleInstance::read(QLocalSocket* peer)
{
    const qsizetype length = qsizetype(std::strlen(reopenRequest));
    if (peer->bytesAvailable() < length)
        return;
    const QByteArray request = peer->read(length);
    peer->abort();
    if (request == reopenRequest)
        emit reopenRequested();
}

} // namespace korvanta
