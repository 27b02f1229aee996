#pragma once

#include "model/shortcut_modifiers.h"
#include "platform/system/desktop_features.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvanta {

// A preset keyboard shortcut of the shortcut editor's menu: a combination
// that does what its title says on a GNOME or KDE Plasma desktop, stored in
// the rule format's macOS key code and modifiers. Its title also names a
// keyboard-shortcut action in the action cue.
struct CommonMacShortcut {
    std::string_view category;
    std::string_view title;
    std::uint16_t keyCode = 0;
    ShortcutModifiers modifiers;
    // What the desktop must provide beyond the keys; absent for nothing.
    std::optional<DesktopFeature> requiredFeature;

    // The categories in menu order.
    static constexpr std::array<std::string_view, 7> categoryOrder{
        "Editing", "Windows & Apps", "Window Tiling", "System", "Navigation", "Files", "Web & Tabs",
    };

    // Every preset in menu order.
    static const std::array<CommonMacShortcut, 60>& all();

    // `categoryOrder` without the categories that hold no preset available
    // with the given features, or on the running desktop.
    static std::vector<std::string_view> availableCategoryOrder(DesktopFeatures provided);
    static std::vector<std::string_view> availableCategoryOrder();

    // The title of the first preset with exactly this key and modifier set,
    // whatever its availability.
    static std::optional<std::string_view> actionTitle(std::uint16_t keyCode, ShortcutModifiers modifiers);

    // "category.title", distinct across the table.
    QString id() const;
    // The key label, e.g. Ctrl+C.
    QString summary() const;

    constexpr bool isAvailable(DesktopFeatures provided) const
    {
        return !requiredFeature || provided.provides(*requiredFeature);
    }
    bool isAvailableOnCurrentSystem() const;

    friend bool operator==(const CommonMacShortcut&, const CommonMacShortcut&) = default;
};

} // namespace korvanta
