#include "platform/workspace/xdg_workspace.h"
#include "platform/x11/shared_x_connection.h"

#include "fake_accessibility.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

namespace korvanta {
namespace {

// Stand-ins for the programs the workspace starts: each writes the
// arguments it got, one a line, into a file of its own.
class XdgWorkspaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        savedPath = qgetenv("PATH");
        qputenv("PATH", directory.path().toLocal8Bit() + ":" + savedPath);
        writeRecorder(QStringLiteral("xdg-open"));
        writeRecorder(QStringLiteral("app"));
    }

    void TearDown() override { qputenv("PATH", savedPath); }

    QString writeRecorder(const QString& name)
    {
        const QString path = directory.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nout=\"$0.args\"\n: > \"$out.tmp\"\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> "
                     "\"$out.tmp\"; done\nmv \"$out.tmp\" \"$out\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // The arguments the recorder of that name received, once it has run.
    QStringList argumentsOf(const QString& name)
    {
        QFile file(directory.filePath(name + QStringLiteral(".args")));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!file.exists() && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(10);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        QStringList arguments;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                arguments.append(QString::fromUtf8(line.mid(1, line.size() - 2)));
        }
        return arguments;
    }

    QTemporaryDir directory;
    QByteArray savedPath;
    FakeAccessibility accessibility;
    SharedXConnection connection;
    XdgWorkspace workspace{accessibility, connection};
};

TEST_F(XdgWorkspaceTest, OpensWebAddressesAndFilesWithTheDesktopsOpener)
{
    ASSERT_TRUE(workspace.open(QUrl(QStringLiteral("https://example.org/a b?q=1"))));
    EXPECT_EQ(argumentsOf(QStringLiteral("xdg-open")), QStringList{"https://example.org/a%20b?q=1"});
    QFile::remove(directory.filePath(QStringLiteral("xdg-open.args")));

    ASSERT_TRUE(workspace.open(QUrl::fromLocalFile(QStringLiteral("/tmp/some folder/file.txt"))));
    EXPECT_EQ(argumentsOf(QStringLiteral("xdg-open")), QStringList{"/tmp/some folder/file.txt"});

    EXPECT_FALSE(workspace.open(QUrl()));
}

TEST_F(XdgWorkspaceTest, StartsApplicationsWithEachArgumentAsItIs)
{
    const QStringList arguments{"-v", "", " ", "two words", "$HOME", "'quoted'"};
    ASSERT_TRUE(workspace.openApplication(directory.filePath(QStringLiteral("app")), arguments));
    EXPECT_EQ(argumentsOf(QStringLiteral("app")), arguments);
    QFile::remove(directory.filePath(QStringLiteral("app.args")));

    const QString entry = directory.filePath(QStringLiteral("app.desktop"));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=App\nExec=app --from-entry %U\n");
    file.close();
    ASSERT_TRUE(workspace.openApplication(entry, {"two words"}));
    EXPECT_EQ(argumentsOf(QStringLiteral("app")), (QStringList{"--from-entry", "two words"}));

    EXPECT_FALSE(workspace.openApplication(directory.filePath(QStringLiteral("missing")), {}));
    EXPECT_FALSE(workspace.openApplication(directory.filePath(QStringLiteral("missing.desktop")), {}));
}

TEST_F(XdgWorkspaceTest, TheFrontmostApplicationIsTheAccessibilityLayers)
{
    accessibility.frontmost = 4711;
    EXPECT_EQ(workspace.frontmostApplication(), 4711);
    accessibility.frontmost.reset();
    EXPECT_EQ(workspace.frontmostApplication(), std::nullopt);
    EXPECT_FALSE(workspace.reduceTransparency());
}

} // namespace
} // namespace korvanta
