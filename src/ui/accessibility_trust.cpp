#include "ui/accessibility_trust.h"

#include "actions/action_executor.h"

#include <QGuiApplication>

namespace korvanta {

AccessibilityTrust::AccessibilityTrust(Accessibility& accessibility, QObject* parent)
    : QObject(parent)
    , m_accessibility(accessibility)
    , m_trusted(ActionExecutor::hasAccessibilityPermission(accessibility))
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            read();
    });
}

void AccessibilityTrust::request()
{
    // Its answer is read again below, as the desktop sees it now.
    ActionExecutor::requestAccessibilityPermission(m_accessibility);
    read();
}

void AccessibilityTrust::read()
{
    const bool trusted = ActionExecutor::hasAccessibilityPermission(m_accessibility);
    if (trusted == m_trusted)
        return;
    m_trusted = trusted;
    emit trustedChanged(trusted);
}

} // namespace korvanta
