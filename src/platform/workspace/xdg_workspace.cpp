#include "platform/workspace/xdg_workspace.h"

#include "platform/accessibility/accessibility.h"
#include "platform/x11/shared_x_connection.h"
#include "platform/x11/x_connection.h"
#include "platform/workspace/desktop_entry.h"
#include "platform/workspace/xsettings.h"

#include <QProcess>

namespace korvanta {

XdgWorkspace::XdgWorkspace(Accessibility& accessibility, SharedXConnection& connection)
    : m_accessibility(accessibility)
    , m_connection(connection)
{
}

XdgWorkspace::~XdgWorkspace() = default;

std::optional<ProcessId> XdgWorkspace::frontmostApplication()
{
    return m_accessibility.frontmostApplication();
}

bool XdgWorkspace::open(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    // A local path is handed over as a path, which every opener understands;
    // it is absolute, so it cannot be taken for an option.
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    if (target.startsWith(u'-'))
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

bool XdgWorkspace::openApplication(const QString& path, const QStringList& arguments)
{
    if (path.endsWith(QLatin1String(".desktop"))) {
        const auto command = desktopEntryCommand(path, arguments);
        if (!command)
            return false;
        return QProcess::startDetached(command->program, command->arguments, command->workingDirectory);
    }
    return QProcess::startDetached(path, arguments);
}

bool XdgWorkspace::reduceMotion()
{
    XConnection* x = m_connection.get();
    if (!x)
        return false;
    const auto settings = XSettings::read(*x, XConnection::deadlineAfter(settingsTimeout));
    if (!settings)
        return false;
    const auto animations = XSettings::integer(*settings, QStringLiteral("Gtk/EnableAnimations"));
    return animations && *animations == 0;
}

bool XdgWorkspace::reduceTransparency()
{
    return false;
}

} // namespace korvanta
