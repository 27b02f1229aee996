#include "actions/window_close_executor.h"

#include "actions/application_menu_registry.h"
#include "platform/accessibility/accessibility.h"

#include <QApplication>
#include <QWidget>

#include <optional>

namespace korvanta::WindowCloseExecutor {

namespace {

// A modal window of the program that belongs to `window`: the program's sheet.
bool hasOwnSheet(const QWidget& window)
{
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible() && child->windowModality() != Qt::NonModal)
            return true;
    }
    return false;
}

bool hasEnabledCloseButton(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint))
        return false;
    if (flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowCloseButtonHint))
        return false;
    return window.isEnabled();
}

bool closeOwnWindow()
{
    QWidget* window = QApplication::activeWindow();
    // A hidden window is nobody's main window: there is nothing to close.
    if (QWidget* main = ApplicationMenuRegistry::mainWindow(); !window && main && main->isVisible())
        window = main;
    if (!window)
        return false;
    // Anything but a plain window (dialogs, tool windows, pop-ups) is a panel.
    if (window->windowType() != Qt::Window)
        return false;
    if (window->isMinimized() || hasOwnSheet(*window) || !hasEnabledCloseButton(*window))
        return false;
    // As the close button would: the window may still refuse in its close event.
    window->close();
    return true;
}

std::optional<AccessibilityElement> elementAttribute(Accessibility& accessibility, std::string_view name,
                                                     const AccessibilityElement& from)
{
    const AttributeResult result = accessibility.attribute(from, name);
    if (const AccessibilityElement* element = result.element())
        return *element;
    return std::nullopt;
}

bool hasSheet(Accessibility& accessibility, const AccessibilityElement& window)
{
    const AttributeResult children = accessibility.attribute(window, "AXChildren");
    if (!children.value)
        return false;
    const auto* elements = children.elements();
    // Children we cannot read are treated as a sheet, so the close is refused.
    if (!elements)
        return true;
    for (const AccessibilityElement& child : *elements) {
        const AttributeResult role = accessibility.attribute(child, "AXRole");
        if (role.string() && *role.string() == QLatin1String("AXSheet"))
            return true;
    }
    return false;
}

} // namespace

bool execute(Accessibility& accessibility)
{
    if (!accessibility.isTrusted())
        return false;
    const std::optional<ProcessId> frontmost = accessibility.frontmostApplication();
    if (!frontmost)
        return false;
    if (Accessibility::isOwnProcess(*frontmost))
        return closeOwnWindow();

    AccessibilityElement application = accessibility.applicationElement(*frontmost);
    accessibility.setMessagingTimeout(application, messagingTimeout);

    std::optional<AccessibilityElement> window = elementAttribute(accessibility, "AXFocusedWindow", application);
    if (!window)
        window = elementAttribute(accessibility, "AXMainWindow", application);
    if (!window)
        return false;

    const AttributeResult role = accessibility.attribute(*window, "AXRole");
    if (!role.string() || *role.string() != QLatin1String("AXWindow"))
        return false;

    const AttributeResult minimized = accessibility.attribute(*window, "AXMinimized");
    if (minimized.boolean() && *minimized.boolean())
        return false;

    if (hasSheet(accessibility, *window))
        return false;

    const std::optional<AccessibilityElement> closeButton = elementAttribute(accessibility, "AXCloseButton", *window);
    if (!closeButton)
        return false;
    const AttributeResult enabled = accessibility.attribute(*closeButton, "AXEnabled");
    if (!enabled.boolean() || !*enabled.boolean())
        return false;

    // The user may have switched applications while we read the window.
    if (accessibility.frontmostApplication() != frontmost)
        return false;

    return !accessibility.performAction(*closeButton, "AXPress").has_value();
}

} // namespace korvanta::WindowCloseExecutor
