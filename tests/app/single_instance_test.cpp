#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

namespace korvanta {
namespace {

// Another local user, for the tests that run as root.
constexpr uid_t otherUser = 65534;

sockaddr_un addressOf(const QString& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

// A socket bound at `socketPath` whose program is gone: the file stays,
// nobody listens.
bool leaveStaleSocket(const QString& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(socketPath);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A program of `user` listening at `socketPath` for as long as it lives.
class ForeignListener {
public:
    ForeignListener(const QString& socketPath, uid_t user)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const sockaddr_un address = addressOf(socketPath);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::setgid(user) != 0 || ::setuid(user) != 0
                || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                || ::listen(fd, 4) != 0)
                ::_exit(1);
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        m_listening = m_pid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~ForeignListener()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool isListening() const { return m_listening; }

private:
    pid_t m_pid = -1;
    bool m_listening = false;
};

uid_t ownerOf(const QString& path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_uid : uid_t(-1);
}

class SingleInstanceTest : public testing::Test {
protected:
    QTemporaryDir runtime;
    QString socketPath = QDir(runtime.path()).filePath(QStringLiteral("korvanta.socket"));
};

// The session's folders as the environment names them, for one test.
class SocketFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_temporary = qgetenv("TMPDIR");
        m_hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_runtime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        if (m_hadTemporary)
            qputenv("TMPDIR", m_temporary);
        else
            qunsetenv("TMPDIR");
    }

    QString fallbackFolder() const
    {
        return QDir(temporary.path()).filePath(QStringLiteral("korvanta-%1").arg(::geteuid()));
    }

    QTemporaryDir runtime;
    QTemporaryDir temporary;

private:
    QByteArray m_runtime;
    QByteArray m_temporary;
    bool m_hadRuntime = false;
    bool m_hadTemporary = false;
};

TEST_F(SocketFolderTest, ThePrivateRuntimeFolderHoldsTheSocket)
{
    EXPECT_EQ(SingleInstance::defaultSocketPath(), QDir(runtime.path()).filePath(QStringLiteral("korvanta.socket")));
}

// A runtime folder that is missing, open to others or another user's gives
// way to a folder of the user's own, made 0700 in the temporary folder.
TEST_F(SocketFolderTest, ARuntimeFolderThatIsNotTheUsersOwnGivesWayToAPrivateFolder)
{
    struct Case {
        const char* name;
        std::function<void(const QString& runtime)> spoil;
        bool needsRoot;
    };
    const Case cases[] = {
        {"unset", [](const QString&) { qunsetenv("XDG_RUNTIME_DIR"); }, false},
        {"open to others", [](const QString& folder) { ::chmod(QFile::encodeName(folder).constData(), 0755); }, false},
        {"another user's",
         [](const QString& folder) { ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), otherUser, otherUser), 0); },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.needsRoot && ::geteuid() != 0)
            continue;
        QTemporaryDir folder;
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
        test.spoil(folder.path());
        QDir(fallbackFolder()).removeRecursively();

        const auto path = SingleInstance::defaultSocketPath();
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, QDir(fallbackFolder()).filePath(QStringLiteral("korvanta.socket")));
        struct stat info{};
        ASSERT_EQ(::lstat(QFile::encodeName(fallbackFolder()).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

// Where the folder in the temporary folder is not the user's own either,
// the program runs without the guard: never on a name others can take.
TEST_F(SocketFolderTest, WithNoFolderOfTheUsersOwnTheProgramRunsWithoutTheGuard)
{
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(QDir().mkpath(fallbackFolder()));
    ::chmod(QFile::encodeName(fallbackFolder()).constData(), 0777);
    EXPECT_FALSE(SingleInstance::defaultSocketPath()) << "a folder others can enter";

    if (::geteuid() == 0) {
        ::chmod(QFile::encodeName(fallbackFolder()).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(fallbackFolder()).constData(), otherUser, otherUser), 0);
        EXPECT_FALSE(SingleInstance::defaultSocketPath()) << "another user's folder";
    }

    const auto claim = SingleInstance::claim(std::nullopt);
    EXPECT_FALSE(claim.handedOver);
    ASSERT_TRUE(claim.instance);
    EXPECT_FALSE(claim.instance->isListening());
}

TEST_F(SingleInstanceTest, AnotherUsersProgramIsNeverHandedOverTo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    // A folder the other user can listen in.
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0777);
    ForeignListener foreign(socketPath, otherUser);
    ASSERT_TRUE(foreign.isListening());

    const auto claim = SingleInstance::claim(socketPath);
    EXPECT_FALSE(claim.handedOver) << "handed over to another user's program";
    ASSERT_TRUE(claim.instance);
    EXPECT_FALSE(claim.instance->isListening());
    EXPECT_EQ(ownerOf(socketPath), otherUser) << "the other user's socket was taken";
}

TEST_F(SingleInstanceTest, AnotherUsersLeftSocketIsNeitherRemovedNorUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the socket to another user";
    ASSERT_TRUE(leaveStaleSocket(socketPath));
    ASSERT_EQ(::chown(QFile::encodeName(socketPath).constData(), otherUser, otherUser), 0);

    const auto claim = SingleInstance::claim(socketPath);
    EXPECT_FALSE(claim.handedOver);
    ASSERT_TRUE(claim.instance);
    EXPECT_FALSE(claim.instance->isListening());
    EXPECT_EQ(ownerOf(socketPath), otherUser) << "the other user's socket was replaced";
}

TEST_F(SingleInstanceTest, ASecondStartHandsOverToTheFirstWhichShowsItsWindow)
{
    auto first = SingleInstance::claim(socketPath);
    ASSERT_FALSE(first.handedOver);
    ASSERT_TRUE(first.instance && first.instance->isListening());
    QSignalSpy reopened(first.instance.get(), &SingleInstance::reopenRequested);

    const auto second = SingleInstance::claim(socketPath);
    EXPECT_TRUE(second.handedOver);
    EXPECT_FALSE(second.instance);
    EXPECT_TRUE(reopened.wait(2000));
    EXPECT_EQ(reopened.count(), 1);

    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(socketPath).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "only the user may reach the socket";
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedProgramDoesNotStopTheNextStart)
{
    ASSERT_TRUE(leaveStaleSocket(socketPath));
    ASSERT_TRUE(QFileInfo::exists(socketPath));

    const auto next = SingleInstance::claim(socketPath);
    EXPECT_FALSE(next.handedOver);
    ASSERT_TRUE(next.instance);
    EXPECT_TRUE(next.instance->isListening());
}

TEST_F(SingleInstanceTest, AProgramStartedInPlaceOfAReleasedOneFindsNoneRunning)
{
    auto first = SingleInstance::claim(socketPath);
    ASSERT_TRUE(first.instance);
    first.instance->release();
    const auto next = SingleInstance::claim(socketPath);
    EXPECT_FALSE(next.handedOver);
    ASSERT_TRUE(next.instance);
    EXPECT_TRUE(next.instance->isListening());
}

TEST_F(SingleInstanceTest, ARequestOtherThanReopenIsIgnored)
{
    auto first = SingleInstance::claim(socketPath);
    ASSERT_TRUE(first.instance);
    QSignalSpy reopened(first.instance.get(), &SingleInstance::reopenRequested);
    QLocalSocket peer;
    peer.connectToServer(socketPath);
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write("quit!!\n");
    ASSERT_TRUE(peer.waitForBytesWritten(1000));
    EXPECT_FALSE(reopened.wait(300));
}

TEST_F(SingleInstanceTest, AFolderItCannotListenInLeavesTheProgramRunning)
{
    const auto claim = SingleInstance::claim(QDir(runtime.path()).filePath(QStringLiteral("missing/korvanta.socket")));
    EXPECT_FALSE(claim.handedOver);
    ASSERT_TRUE(claim.instance);
    EXPECT_FALSE(claim.instance->isListening());
}

} // namespace
} // namespace korvanta
