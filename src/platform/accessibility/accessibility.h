#pragma once

#include "platform/accessibility/accessibility_element.h"

#include <optional>
#include <string_view>

namespace korvanta {

// The desktop's windows as accessibility elements: an application by its
// process, its windows, their close buttons, and a Window menu of tiling
// commands. Attribute and action names are those of the macOS Accessibility
// API ("AXFocusedWindow", "AXPress", ...). Every request is bounded by the
// element's messaging time-out. Main thread.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // Whether synthetic input and window control are possible at all: an X
    // display with the XTEST extension can be reached. Never prompts.
    virtual bool isTrusted() = 0;

    // The process of the active window (_NET_WM_PID of _NET_ACTIVE_WINDOW);
    // absent when no window is active or it names no process.
    virtual std::optional<ProcessId> frontmostApplication() = 0;

    // The application element of a process; it asks nothing yet.
    virtual AccessibilityElement applicationElement(ProcessId processId) = 0;

    // Sets the time-out of every later request to `element` and to the
    // elements read from it; false for a time-out that is not a positive number.
    virtual bool setMessagingTimeout(AccessibilityElement& element, double seconds) = 0;

    virtual AttributeResult attribute(const AccessibilityElement& element, std::string_view name) = 0;

    // Performs an action; absent on success.
    virtual std::optional<AccessibilityError> performAction(const AccessibilityElement& element,
                                                            std::string_view action) = 0;

    // Whether a process is this program itself, whose windows are handled
    // through its own Qt objects rather than this interface.
    static bool isOwnProcess(ProcessId processId);
};

} // namespace korvanta
