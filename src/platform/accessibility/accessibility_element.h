#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace korvanta {

using ProcessId = std::int32_t;

enum class AccessibilityElementKind {
    application, // every window of one process
    window,      // one top-level window
    closeButton, // the window manager's close control of a window
    menuBar,     // the desktop's stand-in for an application's menu bar
    menu,        // its Window menu
    menuItem,    // one of the Window menu's tiling commands
};

// A handle to one element of an application, as plain data: which
// application, which window and which menu entry. It stays valid as a value
// when the window goes away; reading from it then fails.
struct AccessibilityElement {
    // How long each request to an element may take unless the caller sets
    // its own limit (seconds).
    static constexpr double defaultMessagingTimeout = 6.0;

    AccessibilityElementKind kind = AccessibilityElementKind::application;
    ProcessId processId = 0;
    std::uint32_t window = 0; // the X window of a window or close button
    int index = -1;           // the menu item's position in the Window menu
    // Seconds each request to this element may take; elements read from it
    // inherit it, so that a hung application never blocks beyond what the
    // caller allowed.
    double messagingTimeout = defaultMessagingTimeout;

    // The same element, whatever its time-out.
    friend bool operator==(const AccessibilityElement& a, const AccessibilityElement& b)
    {
        return a.kind == b.kind && a.processId == b.processId && a.window == b.window && a.index == b.index;
    }
};

enum class AccessibilityError {
    cannotComplete,       // the display cannot be reached or refused the request
    timeout,              // the application or the display did not answer in time
    noValue,              // the attribute exists but has no value now
    attributeUnsupported, // the element has no attribute of that name
    actionUnsupported,    // the element has no action of that name
    invalidElement,       // the element's window or application is gone
};

using AccessibilityValue = std::variant<AccessibilityElement, std::vector<AccessibilityElement>, bool, QString>;

// The outcome of an attribute read: a value, or the error that stopped it.
struct AttributeResult {
    std::optional<AccessibilityValue> value;
    std::optional<AccessibilityError> error; // set exactly when there is no value

    static AttributeResult of(AccessibilityValue v) { return {std::move(v), std::nullopt}; }
    static AttributeResult failure(AccessibilityError why) { return {std::nullopt, why}; }

    // The value when it is of that type, else null.
    const AccessibilityElement* element() const { return get<AccessibilityElement>(); }
    const std::vector<AccessibilityElement>* elements() const { return get<std::vector<AccessibilityElement>>(); }
    const bool* boolean() const { return get<bool>(); }
    const QString* string() const { return get<QString>(); }

private:
    template <typename T>
    const T* get() const { return value ? std::get_if<T>(&*value) : nullptr; }
};

} // namespace korvanta
