#include "app/launch_at_login_manager.h"

#include "platform/loginitems/login_item_service.h"

namespace korvanta {

LaunchAtLoginManager::LaunchAtLoginManager(LoginItemService& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
    refresh();
}

void LaunchAtLoginManager::refresh()
{
    const LoginItemStatus status = m_service.status();
    setIsEnabled(status == LoginItemStatus::enabled);
    setRequiresApproval(status == LoginItemStatus::requiresApproval);
}

void LaunchAtLoginManager::setEnabled(bool enabled)
{
    setErrorMessage(std::nullopt);
    // A failure is not retried: the user sees it and may try again.
    setErrorMessage(enabled ? m_service.registerLoginItem() : m_service.unregisterLoginItem());
    refresh();
}

void LaunchAtLoginManager::openLoginItemSettings()
{
    m_service.openLoginItemSettings();
}

void LaunchAtLoginManager::setIsEnabled(bool value)
{
    if (value == m_isEnabled)
        return;
    m_isEnabled = value;
    emit isEnabledChanged(value);
}

void LaunchAtLoginManager::setRequiresApproval(bool value)
{
    if (value == m_requiresApproval)
        return;
    m_requiresApproval = value;
    emit requiresApprovalChanged(value);
}

void LaunchAtLoginManager::setErrorMessage(std::optional<QString> value)
{
    if (value == m_errorMessage)
        return;
    m_errorMessage = std::move(value);
    emit errorMessageChanged(m_errorMessage);
}

} // namespace korvanta
