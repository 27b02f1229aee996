#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace korvanta {

namespace {

constexpr qsizetype requestLength = qsizetype(std::char_traits<char>::length(SingleInstance::reopenRequest));

// A folder that the user owns and nobody else may enter; a link is not one.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info{};
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::optional<sockaddr_un> socketAddress(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

bool isOwnUser(int socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
        && length == sizeof credentials && credentials.uid == ::geteuid();
}

// A connection to whoever listens at `path`, or -1 when nobody does; a
// listener too busy to take it within the time-out counts as nobody.
int connectTo(const QByteArray& path)
{
    const auto address = socketAddress(path);
    if (!address)
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    const timeval timeout{SingleInstance::requestTimeout / 1000, (SingleInstance::requestTimeout % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

enum class Answer {
    nobody,     // nobody listens there
    handedOver, // a program of this user took the request
    refused,    // someone else listens there, or the request did not go through
};

// Asks the program listening at `path` to re-open, when it is one of this user's.
Answer handOver(const QByteArray& path)
{
    const int socket = connectTo(path);
    if (socket < 0)
        return Answer::nobody;
    Answer answer = Answer::refused;
    if (isOwnUser(socket)
        && ::send(socket, SingleInstance::reopenRequest, size_t(requestLength), MSG_NOSIGNAL) == requestLength)
        answer = Answer::handedOver;
    ::close(socket);
    return answer;
}

// One connected peer until its request is read, it goes or its time is up.
class RequestReader final : public QObject {
public:
    RequestReader(int socket, SingleInstance& instance)
        : QObject(&instance)
        , m_socket(socket)
        , m_instance(instance)
        , m_notifier(socket, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { read(); });
        // A peer that never finishes its request is not waited for.
        QTimer::singleShot(SingleInstance::requestTimeout, this, [this] { finish(); });
    }
    ~RequestReader() override { ::close(m_socket); }

    void read()
    {
        char buffer[requestLength];
        for (;;) {
            const ssize_t count = ::recv(m_socket, buffer, size_t(requestLength - m_request.size()), 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (count <= 0) {
                finish();
                return;
            }
            m_request.append(buffer, count);
            if (m_request.size() == requestLength) {
                const bool reopen = m_request == SingleInstance::reopenRequest;
                finish();
                if (reopen)
                    emit m_instance.reopenRequested();
                return;
            }
        }
    }

private:
    void finish()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_socket;
    SingleInstance& m_instance;
    QSocketNotifier m_notifier;
    QByteArray m_request;
};

} // namespace

std::optional<QString> SingleInstance::defaultSocketPath()
{
    QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (!isPrivateFolder(folder)) {
        folder = QFile::encodeName(QDir::tempPath()) + "/korvanta-" + QByteArray::number(::geteuid());
        // Made by us or found: either way its owner and mode decide.
        ::mkdir(folder.constData(), 0700);
        if (!isPrivateFolder(folder))
            return std::nullopt;
    }
    const QByteArray path = folder + '/' + socketName;
    if (!socketAddress(path))
        return std::nullopt;
    return QFile::decodeName(path);
}

SingleInstance::Claim SingleInstance::claim(const std::optional<QString>& socketPath)
{
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    if (!socketPath)
        return {false, std::move(instance)};
    const QByteArray path = QFile::encodeName(*socketPath);
    switch (handOver(path)) {
    case Answer::handedOver:
        return {true, nullptr};
    case Answer::refused:
        return {false, std::move(instance)};
    case Answer::nobody:
        break;
    }
    if (instance->listen(path))
        return {false, std::move(instance)};
    // Another start may have begun listening in between.
    if (handOver(path) == Answer::handedOver)
        return {true, nullptr};
    return {false, std::move(instance)};
}

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::listen(const QByteArray& socketPath)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    if (bindAndListen(socket, socketPath))
        return true;
    // A socket of this user that nobody answers on was left by a program
    // that crashed, unless another start has just begun listening on it.
    // Anything else at that name is not ours to remove.
    struct stat info{};
    if (errno != EADDRINUSE || ::lstat(socketPath.constData(), &info) != 0 || !S_ISSOCK(info.st_mode)
        || info.st_uid != ::geteuid()) {
        ::close(socket);
        return false;
    }
    if (const int answered = connectTo(socketPath); answered >= 0) {
        ::close(answered);
        ::close(socket);
        return false;
    }
    ::unlink(socketPath.constData());
    if (bindAndListen(socket, socketPath))
        return true;
    ::close(socket);
    return false;
}

bool SingleInstance::bindAndListen(int socket, const QByteArray& socketPath)
{
    const auto address = socketAddress(socketPath);
    if (!address) {
        errno = ENAMETOOLONG;
        return false;
    }
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return false;
    // Only the user may reach it, whatever folder it is in.
    if (::chmod(socketPath.constData(), 0600) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        const int error = errno;
        ::unlink(socketPath.constData());
        errno = error;
        return false;
    }
    m_listener = socket;
    m_socketPath = socketPath;
    m_notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::release()
{
    if (m_listener < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_listener);
    m_listener = -1;
    ::unlink(m_socketPath.constData());
}

void SingleInstance::accept()
{
    for (;;) {
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (!isOwnUser(peer)) {
            ::close(peer);
            continue;
        }
        (new RequestReader(peer, *this))->read();
    }
}

} // namespace korvanta
