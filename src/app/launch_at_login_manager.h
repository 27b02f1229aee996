#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace korvanta {

class LoginItemService;

// Whether Korvanta starts when the user logs in: a mirror of the desktop's
// login item that keeps no setting of its own. It reads the desktop's state
// whenever asked, changes it on request, and remembers the last failure for
// the window to show. Main thread only.
class LaunchAtLoginManager final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool requiresApproval READ requiresApproval NOTIFY requiresApprovalChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    // Reads the desktop's state at once. `service` must outlive the manager.
    explicit LaunchAtLoginManager(LoginItemService& service, QObject* parent = nullptr);

    bool isEnabled() const { return m_isEnabled; }
    bool requiresApproval() const { return m_requiresApproval; }
    // The description of the last failed setEnabled(); none after a success.
    std::optional<QString> errorMessage() const { return m_errorMessage; }

    // Reads the desktop's state again; the error message stays.
    void refresh();

    // Asks the desktop to start Korvanta at login, or no longer, even when it
    // already does what is asked; afterwards the properties show what the
    // desktop reports, not what was asked for.
    void setEnabled(bool enabled);

    // Shows where the desktop keeps its login items; changes no property.
    void openLoginItemSettings();

signals:
    void isEnabledChanged(bool isEnabled);
    void requiresApprovalChanged(bool requiresApproval);
    void errorMessageChanged(const std::optional<QString>& errorMessage);

private:
    void setIsEnabled(bool value);
    void setRequiresApproval(bool value);
    void setErrorMessage(std::optional<QString> value);

    LoginItemService& m_service;
    bool m_isEnabled = false;
    bool m_requiresApproval = false;
    std::optional<QString> m_errorMessage;
};

} // namespace korvanta
