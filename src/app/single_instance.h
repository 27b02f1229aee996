#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace korvanta {

// One Korvanta per user session. The first program to start listens on a
// local socket that only its user can reach; a program started while it runs
// asks it to do what re-opening does and ends. A socket left behind by a
// program that crashed answers no one and is replaced. Main thread.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // What a second start sends; nothing else is understood.
    static constexpr const char* reopenRequest = "reopen\n";
    static constexpr int requestTimeout = 1000; // milliseconds for a peer to connect or to send its request

    // korvanta.socket in the user's runtime folder ($XDG_RUNTIME_DIR).
    static QString defaultSocketPath();

    struct Claim {
        // A running program took the request; this one should end.
        bool handedOver = false;
        // Present unless handed over. It serves re-open requests when it
        // could listen; a folder it cannot listen in leaves the program
        // running without the guard rather than not at all.
        std::unique_ptr<SingleInstance> instance;
    };
    static Claim claim(const QString& socketPath);

    ~SingleInstance() override;

    bool isListening() const;

    // Stops listening, so that a program started in this one's place, as
    // after an update, finds none running.
    void release();

signals:
    // Another start of the program asked for the window.
    void reopenRequested();

private:
    explicit SingleInstance(QObject* parent = nullptr);
    bool listen(const QString& socketPath);
    void accept();
    void read(QLocalSocket* peer);

    QLocalServer* m_server = nullptr;
};

} // namespace korvanta
