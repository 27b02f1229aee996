#include "platform/loginitems/xdg_autostart_login_item_service.h"

#include "fake_workspace.h"
#include "platform/workspace/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

const QString program = QStringLiteral("/opt/korvanta/bin/korvanta");

class XdgAutostartLoginItemServiceTest : public testing::Test {
protected:
    QString autostart() const { return home.filePath(QStringLiteral("autostart")); }

    void writeEntry(const QByteArray& contents)
    {
        ASSERT_TRUE(QDir().mkpath(autostart()));
        QFile file(service.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir home;
    FakeWorkspace workspace;
    XdgAutostartLoginItemService service{autostart(), program, workspace};
};

TEST_F(XdgAutostartLoginItemServiceTest, KeepsItsEntryInTheAutostartFolderOfTheConfigurationHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/some home");
    EXPECT_EQ(XdgAutostartLoginItemService::defaultAutostartDirectory(), QStringLiteral("/tmp/some home/autostart"));
    qputenv("XDG_CONFIG_HOME", "relative/home");
    EXPECT_EQ(XdgAutostartLoginItemService::defaultAutostartDirectory(), QDir::homePath() + "/.config/autostart");
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(service.filePath(), autostart() + "/com.velmor.korvanta.desktop");
}

TEST_F(XdgAutostartLoginItemServiceTest, RegisteringWritesAnEntryThatStartsThisProgramAndUnregisteringRemovesIt)
{
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);

    EXPECT_EQ(service.registerLoginItem(), std::nullopt);
    EXPECT_EQ(service.status(), LoginItemStatus::enabled);
    const auto keys = readDesktopEntryGroup(service.filePath());
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->value("Type"), "Application");
    EXPECT_EQ(keys->value("Name"), "Korvanta");
    EXPECT_EQ(keys->value("X-GNOME-Autostart-enabled"), "true");
    const auto command = desktopEntryCommand(service.filePath(), {});
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program, program);
    EXPECT_TRUE(command->arguments.isEmpty());
    // Nothing but the entry is left behind in the folder.
    EXPECT_EQ(QDir(autostart()).entryList(QDir::Files | QDir::Hidden), QStringList{"com.velmor.korvanta.desktop"});

    EXPECT_EQ(service.unregisterLoginItem(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(service.filePath()));
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
    // Switching off what is off is no failure.
    EXPECT_EQ(service.unregisterLoginItem(), std::nullopt);
}

TEST_F(XdgAutostartLoginItemServiceTest, ReadsTheStatusFromTheEntryAsTheSessionWouldAtLogin)
{
    struct Row {
        const char* name;
        QByteArray contents;
        LoginItemStatus status;
    };
    const Row rows[] = {
        {"plain entry", "[Desktop Entry]\nType=Application\nExec=korvanta\n", LoginItemStatus::enabled},
        {"hidden", "[Desktop Entry]\nExec=korvanta\nHidden=true\n", LoginItemStatus::notRegistered},
        {"not hidden", "[Desktop Entry]\nExec=korvanta\nHidden=false\n", LoginItemStatus::enabled},
        {"switched off", "[Desktop Entry]\nExec=korvanta\nX-GNOME-Autostart-enabled=false\n",
         LoginItemStatus::notRegistered},
        {"switched on", "[Desktop Entry]\nExec=korvanta\nX-GNOME-Autostart-enabled=true\n", LoginItemStatus::enabled},
        {"hidden only in another group", "[Desktop Entry]\nExec=korvanta\n[Other]\nHidden=true\n",
         LoginItemStatus::enabled},
        {"no entry group", "Hidden=false\n", LoginItemStatus::notRegistered},
        {"empty file", "", LoginItemStatus::notRegistered},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeEntry(row.contents);
        EXPECT_EQ(service.status(), row.status);
    }
}

TEST_F(XdgAutostartLoginItemServiceTest, RegisteringAgainReplacesAHiddenOrForeignEntry)
{
    writeEntry("[Desktop Entry]\nType=Application\nExec=/old/place/korvanta\nHidden=true\n");
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);

    EXPECT_EQ(service.registerLoginItem(), std::nullopt);
    EXPECT_EQ(service.status(), LoginItemStatus::enabled);
    EXPECT_EQ(desktopEntryCommand(service.filePath(), {})->program, program);
}

TEST_F(XdgAutostartLoginItemServiceTest, QuotesTheProgramPathSoThatItReadsBackAsItself)
{
    const QString paths[] = {
        QStringLiteral("/opt/My Apps/korvanta"),
        QStringLiteral(R"(/home/a "quoted" name/korvanta)"),
        QStringLiteral(R"(/back\slash\\twice/korvanta)"),
        QStringLiteral("/money/$HOME/${PATH}/korvanta"),
        QStringLiteral("/back`tick`/korvanta"),
        QStringLiteral("/it's/a;b|c&d<e>f*g?h#i(j)~k/korvanta"),
        QStringLiteral("/tab\tand\nnew line/korvanta"),
        QStringLiteral(u"/Gr\u00fc\u00dfe/\u30b3\u30eb/korvanta"),
        QStringLiteral(R"(/trailing backslash\)"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        XdgAutostartLoginItemService other(autostart(), path, workspace);
        ASSERT_EQ(other.registerLoginItem(), std::nullopt);
        const auto command = desktopEntryCommand(other.filePath(), {});
        ASSERT_TRUE(command);
        EXPECT_EQ(command->program, path);
        EXPECT_TRUE(command->arguments.isEmpty());
        // One line: a newline in the path is written as its escape.
        EXPECT_EQ(XdgAutostartLoginItemService::entryContents(path).count('\n'), 5);
    }
}

TEST_F(XdgAutostartLoginItemServiceTest, APathTheAutostartCannotCarryIsRefusedWithAMessage)
{
    const std::pair<QString, const char*> paths[] = {
        {QStringLiteral("/opt/Korvanta 100%/korvanta"), "\u201c%\u201d"},
        {QStringLiteral("/per%cent/%U/korvanta"), "\u201c%\u201d"},
        {QFile::decodeName("/opt/caf\xe9/korvanta"), "not UTF-8"},
        {QFile::decodeName("/opt/\xff\xfe/korvanta"), "not UTF-8"},
    };
    for (const auto& [path, reason] : paths) {
        SCOPED_TRACE(path.toStdString());
        XdgAutostartLoginItemService other(autostart(), path, workspace);
        const auto refusal = other.registerLoginItem();
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->contains(QString::fromUtf8(reason))) << refusal->toStdString();
        EXPECT_TRUE(refusal->startsWith("Korvanta cannot be started at login")) << refusal->toStdString();
        EXPECT_FALSE(QFileInfo::exists(other.filePath()));
        EXPECT_EQ(other.status(), LoginItemStatus::notRegistered);
    }
}

TEST_F(XdgAutostartLoginItemServiceTest, FailuresSayWhatCouldNotBeDoneAndLeaveTheItemAsItWas)
{
    // A folder where the entry should be.
    ASSERT_TRUE(QDir().mkpath(service.filePath()));
    const auto registerFailure = service.registerLoginItem();
    ASSERT_TRUE(registerFailure);
    EXPECT_TRUE(registerFailure->contains(service.filePath())) << registerFailure->toStdString();
    EXPECT_TRUE(QFileInfo(service.filePath()).isDir());
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
    const auto unregisterFailure = service.unregisterLoginItem();
    ASSERT_TRUE(unregisterFailure);
    EXPECT_TRUE(QFileInfo(service.filePath()).isDir());

    // An autostart folder that cannot be made, since a file is in the way.
    QFile blocker(home.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    XdgAutostartLoginItemService blocked(home.filePath("not-a-folder/autostart"), program, workspace);
    const auto folderFailure = blocked.registerLoginItem();
    ASSERT_TRUE(folderFailure);
    EXPECT_TRUE(folderFailure->startsWith("Cannot create the folder")) << folderFailure->toStdString();
    EXPECT_EQ(blocked.status(), LoginItemStatus::notRegistered);

    XdgAutostartLoginItemService nowhere(autostart() + "/elsewhere", QString(), workspace);
    EXPECT_TRUE(nowhere.registerLoginItem());
    EXPECT_FALSE(QFileInfo::exists(nowhere.filePath()));
}

TEST_F(XdgAutostartLoginItemServiceTest, OpensTheAutostartFolderInTheFileManager)
{
    service.openLoginItemSettings();
    ASSERT_EQ(workspace.opened.size(), 1u);
    EXPECT_EQ(workspace.opened.front(), QUrl::fromLocalFile(autostart()));
    EXPECT_TRUE(QFileInfo(autostart()).isDir());
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
}

} // namespace
} // namespace korvanta
