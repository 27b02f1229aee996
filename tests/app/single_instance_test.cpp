#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

namespace korvanta {
namespace {

class SingleInstanceTest : public testing::Test {
protected:
    QTemporaryDir runtime;
    QString socketPath = QDir(runtime.path()).filePath(QStringLiteral("korvanta.socket"));
};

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
    // A bound socket whose program is gone: the file stays, nobody listens.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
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
