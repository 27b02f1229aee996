#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace korvanta {

// One Korvanta per user session. The first program to start listens on a
// local socket in a folder that only its user can reach; a program started
// while it runs asks it to do what re-opening does and ends. A socket left
// behind by a program of this user that crashed answers no one and is
// replaced. Nothing is ever handed over to, or taken from, another user's
// program: the peer's credentials are checked on both ends. Main thread.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // What a second start sends; nothing else is understood.
    static constexpr const char* reopenRequest = "reopen\n";
    static constexpr int requestTimeout = 1000; // milliseconds for a peer to connect or to send its request
    static constexpr const char* socketName = "korvanta.socket";

    // korvanta.socket in a folder of the user's own: the session's runtime
    // folder ($XDG_RUNTIME_DIR) when the user owns it and nobody else may
    // enter it, else korvanta-UID in the temporary folder, made 0700 and
    // checked the same way. None when neither will do: the program then runs
    // without the guard rather than on a name others could take first.
    static std::optional<QString> defaultSocketPath();

    struct Claim {
        // A running program of this user took the request; this one should end.
        bool handedOver = false;
        // Present unless handed over. It serves re-open requests when it
        // could listen; without a socket path, in a folder it cannot listen
        // in, or where another user's program answers, the program runs
        // without the guard rather than not at all.
        std::unique_ptr<SingleInstance> instance;
    };
    static Claim claim(const std::optional<QString>& socketPath);

    ~SingleInstance() override;

    bool isListening() const { return m_listener >= 0; }

    // Stops listening and removes the socket, so that a program started in
    // this one's place, as after an update, finds none running.
    void release();

signals:
    // Another start of the program asked for the window.
    void reopenRequested();

private:
    explicit SingleInstance(QObject* parent = nullptr);
    bool listen(const QByteArray& socketPath);
    bool bindAndListen(int socket, const QByteArray& socketPath);
    void accept();

    int m_listener = -1;
    QByteArray m_socketPath;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace korvanta
