// The program itself started where there is no X11 display to open.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace korvanta {
namespace {

TEST(ProgramWithoutDisplay, SaysInOneLineWhichDisplayItNeedsAndEndsWithStatusOne)
{
    struct Row {
        const char* name;
        std::optional<QString> display; // absent: DISPLAY not set
        QStringList arguments;
        QString message;
    };
    const QString notSet = QStringLiteral("Korvanta needs an X11 display, and DISPLAY is not set.\n");
    const Row rows[] = {
        {"no DISPLAY", std::nullopt, {}, notSet},
        {"DISPLAY empty", QString(), {}, notSet},
        {"a display no server answers", QStringLiteral(":4242"), {},
         QStringLiteral("Korvanta needs an X11 display and cannot open display \":4242\".\n")},
        {"a display that is no name", QStringLiteral("not a display"), {},
         QStringLiteral("Korvanta needs an X11 display and cannot open display \"not a display\".\n")},
        {"a display given on the command line", QStringLiteral(":4242"), {"-display", ":4243"},
         QStringLiteral("Korvanta needs an X11 display and cannot open display \":4243\".\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (row.display)
            environment.insert(QStringLiteral("DISPLAY"), *row.display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KORVANTA_PROGRAM), row.arguments);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), row.message);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

} // namespace
} // namespace korvanta
