#pragma once

#include "platform/loginitems/login_item_service.h"

#include <QByteArray>
#include <QString>

namespace korvanta {

class Workspace;

// The login item as a freedesktop.org autostart entry: the session starts
// every application whose .desktop file lies in the user's autostart folder,
// unless the file hides itself (Hidden=true) or is switched off
// (X-GNOME-Autostart-enabled=false). No desktop asks for approval first.
// The entry is written whole, atomically, so a session that reads it at
// login never sees half of it.
class XdgAutostartLoginItemService final : public LoginItemService {
public:
    // `programPath` is the absolute path of the program the entry starts.
    XdgAutostartLoginItemService(QString autostartDirectory, QString programPath, Workspace& workspace);

    static constexpr const char* fileName = "com.velmor.korvanta.desktop";

    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when the variable is
    // unset or not absolute.
    static QString defaultAutostartDirectory();

    QString filePath() const;

    // The entry that starts `programPath` at login.
    static QByteArray entryContents(const QString& programPath);

    LoginItemStatus status() override;
    std::optional<QString> registerLoginItem() override;
    std::optional<QString> unregisterLoginItem() override;
    void openLoginItemSettings() override;

private:
    QString m_directory;
    QString m_programPath;
    Workspace& m_workspace;
};

} // namespace korvanta
