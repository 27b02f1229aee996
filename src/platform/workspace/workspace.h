#pragma once

#include "platform/accessibility/accessibility_element.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace korvanta {

// The desktop session: which application is in front, opening things with
// the user's default applications, starting applications, and the display
// options the desktop publishes. Main thread.
class Workspace {
public:
    virtual ~Workspace() = default;

    // The process of the active window; absent when none is active.
    virtual std::optional<ProcessId> frontmostApplication() = 0;

    // Opens a web address or a file URL with the desktop's default
    // application for it (xdg-open). True when the opener started; whether
    // it then found an application is not known.
    virtual bool open(const QUrl& url) = 0;

    // Starts an application, detached: an executable, or a .desktop file
    // whose Exec line is run. Each entry of `arguments` reaches it as one
    // argument, unsplit and unquoted. True when the process started.
    virtual bool openApplication(const QString& path, const QStringList& arguments) = 0;

    // The desktop's wish for less motion and for opaque surfaces; off where
    // the desktop publishes none.
    virtual bool reduceMotion() = 0;
    virtual bool reduceTransparency() = 0;
};

} // namespace korvanta
