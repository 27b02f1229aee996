#include "platform/loginitems/xdg_autostart_login_item_service.h"

#include "platform/workspace/desktop_entry.h"
#include "platform/workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace korvanta {

namespace {

QString quoted(const QString& path)
{
    return u'“' + QDir::toNativeSeparators(path) + u'”';
}

// Creates the autostart folder and its parents; the reason when it cannot.
std::optional<QString> makeDirectory(const QString& directory)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(directory).constData(), error);
    if (!error)
        return std::nullopt;
    return QStringLiteral("Cannot create the folder %1: %2.")
        .arg(quoted(directory), QString::fromLocal8Bit(error.message()));
}

// Why the desktop's autostart could not start the program from `path`, if
// it could not. Desktop Entry files are UTF-8 text, so a path holding other
// bytes cannot be written into one; and "%" opens a field code that the
// desktops' autostart readers do not all take back as a literal, even doubled.
std::optional<QString> autostartCannotCarry(const QString& path)
{
    if (path.contains(u'%'))
        return QStringLiteral("Korvanta cannot be started at login from %1: the desktop\u2019s autostart cannot "
                              "start a program whose path contains \u201c%\u201d. Move Korvanta to a folder "
                              "without \u201c%\u201d in its path.")
            .arg(quoted(path));
    // A name that was not UTF-8 comes back from its decoding with replacement
    // characters: the real bytes are lost.
    const QByteArray bytes = QFile::encodeName(path);
    if (path.contains(QChar::ReplacementCharacter) || QString::fromUtf8(bytes).toUtf8() != bytes
        || QFile::decodeName(bytes) != path)
        return QStringLiteral("Korvanta cannot be started at login from %1: its path holds bytes that are not "
                              "UTF-8 text, which the desktop\u2019s autostart cannot carry. Move Korvanta to a "
                              "folder whose path is plain text.")
            .arg(quoted(path));
    return std::nullopt;
}

} // namespace

XdgAutostartLoginItemService::XdgAutostartLoginItemService(QString autostartDirectory, QString programPath,
                                                           Workspace& workspace)
    : m_directory(std::move(autostartDirectory))
    , m_programPath(std::move(programPath))
    , m_workspace(workspace)
{
}

QString XdgAutostartLoginItemService::defaultAutostartDirectory()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QLatin1String("/.config");
    return base + QLatin1String("/autostart");
}

QString XdgAutostartLoginItemService::filePath() const
{
    return m_directory + u'/' + QLatin1String(fileName);
}

QByteArray XdgAutostartLoginItemService::entryContents(const QString& programPath)
{
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Korvanta\n"
                             "Exec=")
        + quotedExecArgument(programPath).toUtf8()
        + QByteArrayLiteral("\n"
                            "X-GNOME-Autostart-enabled=true\n");
}

LoginItemStatus XdgAutostartLoginItemService::status()
{
    // What the session would start: a file it cannot read or that holds no
    // entry is skipped at login just like a hidden one.
    if (!QFileInfo(filePath()).isFile())
        return LoginItemStatus::notRegistered;
    const auto keys = readDesktopEntryGroup(filePath());
    if (!keys || keys->value(QStringLiteral("Hidden")) == QLatin1String("true")
        || keys->value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return LoginItemStatus::notRegistered;
    return LoginItemStatus::enabled;
}

std::optional<QString> XdgAutostartLoginItemService::registerLoginItem()
{
    if (!QDir::isAbsolutePath(m_programPath))
        return QStringLiteral("Korvanta cannot tell where its program file is, so it cannot be started at login.");
    if (auto refusal = autostartCannotCarry(m_programPath))
        return refusal;
    if (auto failure = makeDirectory(m_directory))
        return failure;
    const QString path = filePath();
    if (QFileInfo(path).isDir())
        return QStringLiteral("Cannot write the login item %1: a folder of that name is in its place.").arg(quoted(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryContents(m_programPath)) < 0 || !file.commit())
        return QStringLiteral("Cannot write the login item %1: %2.").arg(quoted(path), file.errorString());
    return std::nullopt;
}

std::optional<QString> XdgAutostartLoginItemService::unregisterLoginItem()
{
    const QString path = filePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    if (info.isDir())
        return QStringLiteral("Cannot remove the login item %1: it is a folder.").arg(quoted(path));
    QFile file(path);
    if (!file.remove())
        return QStringLiteral("Cannot remove the login item %1: %2.").arg(quoted(path), file.errorString());
    return std::nullopt;
}

void XdgAutostartLoginItemService::openLoginItemSettings()
{
    // A file manager cannot show a folder that does not exist yet.
    makeDirectory(m_directory);
    m_workspace.open(QUrl::fromLocalFile(m_directory));
}

} // namespace korvanta
