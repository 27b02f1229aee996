#include "platform/workspace/desktop_entry.h"

#include <QFile>
#include <QHash>

namespace korvanta {

namespace {

// The escapes of a string value: \s, \n, \t, \r and \\.
QString unescapeValue(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            result += u' ';
            break;
        case 'n':
            result += u'\n';
            break;
        case 't':
            result += u'\t';
            break;
        case 'r':
            result += u'\r';
            break;
        case '\\':
            result += u'\\';
            break;
        default:
            // Left for the Exec quoting rules (\" \` \$).
            result += u'\\';
            result += next;
        }
    }
    return result;
}

} // namespace

std::optional<QHash<QString, QString>> readDesktopEntryGroup(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QHash<QString, QString> keys;
    bool inGroup = false;
    bool sawGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            sawGroup |= inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    if (!sawGroup)
        return std::nullopt;
    return keys;
}

QString quotedExecArgument(const QString& argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 2);
    quoted += u'"';
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '"':
        case '`':
        case '$':
            // The quoting's backslash, itself escaped for the file.
            quoted += QLatin1String("\\\\");
            quoted += c;
            break;
        case '\\':
            quoted += QLatin1String("\\\\\\\\");
            break;
        case '%':
            quoted += QLatin1String("%%");
            break;
        case '\n':
            quoted += QLatin1String("\\n");
            break;
        case '\t':
            quoted += QLatin1String("\\t");
            break;
        case '\r':
            quoted += QLatin1String("\\r");
            break;
        default:
            quoted += c;
        }
    }
    quoted += u'"';
    return quoted;
}

std::optional<QStringList> splitExecLine(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size()
                       && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments.append(current);
    return arguments;
}

std::optional<DesktopEntryCommand> desktopEntryCommand(const QString& path, const QStringList& extraArguments)
{
    const auto keys = readDesktopEntryGroup(path);
    if (!keys || keys->value(QStringLiteral("Type")) != QLatin1String("Application"))
        return std::nullopt;
    const auto split = splitExecLine(unescapeValue(keys->value(QStringLiteral("Exec"))));
    if (!split || split->isEmpty())
        return std::nullopt;

    QStringList command;
    for (const QString& argument : *split) {
        // Field codes: the files and addresses are ours to append; %i, %c and
        // %k name the entry; the deprecated ones expand to nothing.
        if (argument == QLatin1String("%i")) {
            const QString icon = keys->value(QStringLiteral("Icon"));
            if (!icon.isEmpty())
                command << QStringLiteral("--icon") << icon;
            continue;
        }
        QString expanded;
        // An argument of field codes alone expands to nothing and is dropped;
        // an empty one written as "" is an argument in its own right.
        bool onlyFieldCodes = !argument.isEmpty();
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] != u'%' || i + 1 == argument.size()) {
                expanded += argument[i];
                onlyFieldCodes = false;
                continue;
            }
            const QChar code = argument[++i];
            if (code == u'%') {
                expanded += u'%';
                onlyFieldCodes = false;
            } else if (code == u'c') {
                expanded += unescapeValue(keys->value(QStringLiteral("Name")));
                onlyFieldCodes = false;
            } else if (code == u'k') {
                expanded += path;
                onlyFieldCodes = false;
            }
        }
        if (!onlyFieldCodes)
            command.append(expanded);
    }
    if (command.isEmpty() || command.front().isEmpty())
        return std::nullopt;

    DesktopEntryCommand result;
    result.program = command.takeFirst();
    result.arguments = command + extraArguments;
    result.workingDirectory = unescapeValue(keys->value(QStringLiteral("Path")));
    return result;
}

} // namespace korvanta
