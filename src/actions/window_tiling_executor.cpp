#include "actions/window_tiling_executor.h"

#include "actions/application_menu_registry.h"
#include "platform/accessibility/accessibility.h"
#include "platform/dispatch/scheduler.h"
#include "platform/system/desktop_features.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <optional>

namespace korvanta::WindowTilingExecutor {

namespace {

// The Window menu item of a command is named after the command's raw value.
QString menuItemIdentifier(WindowTilingMenuCommand command)
{
    const std::string_view raw = rawValue(command);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

QAction* localMenuItem(const QString& identifier, const QList<QAction*>& items, int depth)
{
    if (depth > maximumDepth)
        return nullptr;
    for (QAction* item : items) {
        if (item->objectName() == identifier)
            return item;
        if (QMenu* submenu = item->menu()) {
            // Dynamic menus fill and enable their items when they are about to show.
            emit submenu->aboutToShow();
            if (QAction* found = localMenuItem(identifier, submenu->actions(), depth + 1))
                return found;
        }
    }
    return nullptr;
}

// One bounded search of another application's menu bar.
class MenuSearch {
public:
    MenuSearch(Accessibility& accessibility, const Scheduler& clock, double deadline)
        : m_accessibility(accessibility)
        , m_clock(clock)
        , m_deadline(deadline)
    {
    }

    // Each request may take what is left until the deadline, but never more
    // than one call's share.
    AttributeResult attribute(const AccessibilityElement& element, std::string_view name)
    {
        const double left = m_deadline - m_clock.now();
        if (left <= 0.0)
            return AttributeResult::failure(AccessibilityError::timeout);
        AccessibilityElement bounded = element;
        if (!m_accessibility.setMessagingTimeout(bounded, std::min(left, maximumCallTimeout)))
            return AttributeResult::failure(AccessibilityError::cannotComplete);
        return m_accessibility.attribute(bounded, name);
    }

    // Depth first; the first match wins.
    std::optional<AccessibilityElement> findMenuItem(const QString& identifier, const AccessibilityElement& element,
                                                     int depth)
    {
        if (depth > maximumDepth || m_remainingElements < 1 || m_clock.now() >= m_deadline)
            return std::nullopt;
        --m_remainingElements;
        const AttributeResult itemIdentifier = attribute(element, "AXIdentifier");
        if (itemIdentifier.string() && *itemIdentifier.string() == identifier)
            return element;
        const AttributeResult children = attribute(element, "AXChildren");
        if (const auto* elements = children.elements()) {
            for (const AccessibilityElement& child : *elements) {
                if (auto found = findMenuItem(identifier, child, depth + 1))
                    return found;
            }
        }
        return std::nullopt;
    }

private:
    Accessibility& m_accessibility;
    const Scheduler& m_clock;
    double m_deadline;
    int m_remainingElements = elementBudget;
};

} // namespace

bool executeLocalMenuCommand(WindowTilingMenuCommand command)
{
    QMainWindow* window = ApplicationMenuRegistry::mainWindow();
    if (!window)
        return false;
    // menuBar() would give a window without one an empty bar of its own.
    const auto* mainMenu = qobject_cast<const QMenuBar*>(window->menuWidget());
    if (!mainMenu)
        return false;
    const QString identifier = menuItemIdentifier(command);
    QAction* item = localMenuItem(identifier, mainMenu->actions(), 0);
    if (!item || !item->isEnabled() || item->menu())
        return false;
    item->trigger();
    return true;
}

bool execute(WindowTilingMenuCommand command, Accessibility& accessibility, const Scheduler& clock)
{
    if (!desktopFeatures().provides(DesktopFeature::windowTiling))
        return false;
    const std::optional<ProcessId> frontmost = accessibility.frontmostApplication();
    if (!frontmost)
        return false;
    if (Accessibility::isOwnProcess(*frontmost))
        return executeLocalMenuCommand(command);
    if (!accessibility.isTrusted())
        return false;

    const double deadline = clock.now() + searchDuration;
    const AccessibilityElement application = accessibility.applicationElement(*frontmost);
    MenuSearch search(accessibility, clock, deadline);

    const AttributeResult menuBar = search.attribute(application, "AXMenuBar");
    if (!menuBar.element())
        return false;

    const QString identifier = menuItemIdentifier(command);
    std::optional<AccessibilityElement> item = search.findMenuItem(identifier, *menuBar.element(), 0);
    if (!item)
        return false;

    const AttributeResult enabled = search.attribute(*item, "AXEnabled");
    if (!enabled.boolean() || !*enabled.boolean())
        return false;

    // The user may have switched applications during the search.
    if (accessibility.frontmostApplication() != frontmost)
        return false;

    const double left = deadline - clock.now();
    if (left <= 0.0)
        return false;
    if (!accessibility.setMessagingTimeout(*item, std::min(left, maximumCallTimeout)))
        return false;
    return !accessibility.performAction(*item, "AXPress").has_value();
}

} // namespace korvanta::WindowTilingExecutor
