#include "platform/workspace/desktop_entry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

class DesktopEntryTest : public testing::Test {
protected:
    QString write(const QByteArray& contents)
    {
        const QString path = directory.filePath(QStringLiteral("entry%1.desktop").arg(++count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    QTemporaryDir directory;
    int count = 0;
};

TEST_F(DesktopEntryTest, TurnsTheExecLineIntoOneArgumentPerWordAndAppendsTheActionsArguments)
{
    struct Row {
        const char* name;
        QByteArray exec;
        QString program;
        QStringList arguments; // before the appended ones
    };
    const Row rows[] = {
        {"field code dropped", "foo %U", "foo", {}},
        {"quoted program and argument", R"("/opt/My App/run" --flag "a \"b\" \\ c" %f)", "/opt/My App/run",
         {"--flag", R"(a "b" \ c)"}},
        {"string escapes first, then quoting", R"(sh -c "echo \\$HOME")", "sh", {"-c", "echo $HOME"}},
        {"entry field codes", "app --name=%c %i %k 100%% --file=%u %d", "app",
         {"--name=Some App", "--icon", "some-icon", "<path>", "100%", "--file="}},
        {"escaped blank, which still separates", R"(my\sapp -v)", "my", {"app", "-v"}},
        {"escaped blank in quotes", R"("my\sapp" -v)", "my app", {"-v"}},
        {"extra blanks", "  app   -a\t-b  ", "app", {"-a", "-b"}},
        {"an empty quoted argument is an argument", R"(app "" -v "")", "app", {"", "-v", ""}},
    };
    const QStringList extra{QStringLiteral("-x"), QStringLiteral(""), QStringLiteral(" two words ")};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("[Desktop Entry]\nType=Application\nName=Some App\nName[de]=Eine App\n"
                                   "Icon=some-icon\nExec="
                                   + row.exec + "\n\n[Desktop Action other]\nExec=other\n");
        const auto command = desktopEntryCommand(path, extra);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->program, row.program);
        QStringList expected = row.arguments;
        expected.replaceInStrings(QStringLiteral("<path>"), path);
        EXPECT_EQ(command->arguments, expected + extra);
        EXPECT_TRUE(command->workingDirectory.isEmpty());
    }
}

TEST_F(DesktopEntryTest, RefusesWhatCannotBeStarted)
{
    struct Row {
        const char* name;
        QByteArray contents;
    };
    const Row rows[] = {
        {"not an application", "[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=foo\n"},
        {"no Exec", "[Desktop Entry]\nType=Application\nName=x\n"},
        {"only field codes", "[Desktop Entry]\nType=Application\nExec=%U\n"},
        {"unclosed quote", "[Desktop Entry]\nType=Application\nExec=\"foo --bar\n"},
        {"Exec in another group", "[Desktop Action new]\nType=Application\nExec=foo\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(desktopEntryCommand(write(row.contents), {}));
    }
    EXPECT_FALSE(desktopEntryCommand(directory.filePath(QStringLiteral("missing.desktop")), {}));
}

TEST_F(DesktopEntryTest, RunsInTheEntrysWorkingFolder)
{
    const auto command =
        desktopEntryCommand(write("[Desktop Entry]\nType=Application\nExec=run\nPath=/srv/my\\sapp\n"), {});
    ASSERT_TRUE(command);
    EXPECT_EQ(command->workingDirectory, "/srv/my app");
}

} // namespace
} // namespace korvanta
