// Exec lines of .desktop files as any text. Splitting never fails on broken
// input beyond saying so, and arguments written with our quoting into a file
// read back from it as themselves.
#include "fuzz_input.h"
#include "platform/workspace/desktop_entry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir directory;
    return directory;
}

} // namespace

// The bytes are an Exec value to split; split again at NUL bytes they are the
// arguments of a command to write and read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    const auto split = splitExecLine(text);
    // Without quotes there is nothing to break: blanks alone part the arguments.
    if (!text.contains(QLatin1Char('"'))) {
        FUZZ_REQUIRE(split);
        FUZZ_REQUIRE(*split == text.split(QRegularExpression(QStringLiteral("[ \t\n]")), Qt::SkipEmptyParts));
    }

    QStringList arguments;
    for (const QByteArray& part : bytes.split('\0'))
        arguments.append(QString::fromUtf8(part));
    if (arguments.front().isEmpty())
        return 0;
    QByteArray line = "[Desktop Entry]\nType=Application\nExec=";
    for (const QString& argument : arguments)
        line += quotedExecArgument(argument).toUtf8() + ' ';
    line += '\n';
    const QString path = folder().filePath(QStringLiteral("entry.desktop"));
    QFile file(path);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(line);
    file.close();

    const auto command = desktopEntryCommand(path, {QStringLiteral("extra")});
    FUZZ_REQUIRE(command);
    FUZZ_REQUIRE(command->program == arguments.front());
    FUZZ_REQUIRE(command->arguments == arguments.mid(1) + QStringList{QStringLiteral("extra")});
    return 0;
}
