#pragma once

#include "platform/workspace/workspace.h"

#include <chrono>

namespace korvanta {

class Accessibility;
class SharedXConnection;

// The workspace of a freedesktop.org session on X11. The frontmost
// application comes from the accessibility layer; files and web addresses
// open through xdg-open; applications start detached with QProcess, never
// through a shell.
//
// Reduce motion follows the XSETTINGS key Gtk/EnableAnimations (0 = reduce),
// which the GNOME, Xfce, Cinnamon and MATE settings daemons (and xsettingsd)
// publish on the X server; reading it is one selection and one property
// request, so it is read afresh on every call. No desktop publishes a wish
// for opaque surfaces to X clients, so reduce transparency is always off.
class XdgWorkspace final : public Workspace {
public:
    XdgWorkspace(Accessibility& accessibility, SharedXConnection& connection);
    ~XdgWorkspace() override;

    std::optional<ProcessId> frontmostApplication() override;
    bool open(const QUrl& url) override;
    bool openApplication(const QString& path, const QStringList& arguments) override;
    bool reduceMotion() override;
    bool reduceTransparency() override;

    static constexpr std::chrono::milliseconds settingsTimeout{250};

private:
    Accessibility& m_accessibility;
    SharedXConnection& m_connection;
};

} // namespace korvanta
