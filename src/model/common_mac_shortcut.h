#pragma once

#include "model/shortcut_modifiers.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvanta {

// A preset keyboard shortcut of the shortcut editor's menu. Its title also
// names a keyboard-shortcut action in the action cue.
struct CommonMacShortcut {
    std::string_view category;
    std::string_view title;
    std::uint16_t keyCode = 0;
    ShortcutModifiers modifiers;
    // The first macOS major version that has the shortcut; absent for any.
    std::optional<int> minimumMacOSMajorVersion;

    // The categories in menu order.
    static constexpr std::array<std::string_view, 7> categoryOrder{
        "Editing", "Windows & Apps", "Window Tiling", "System", "Navigation", "Finder", "Web & Tabs",
    };

    // Every preset in menu order.
    static const std::array<CommonMacShortcut, 83>& all();

    // `categoryOrder` without the categories that hold no preset available on
    // the given system, or on the running one.
    static std::vector<std::string_view> availableCategoryOrder(int onMacOSMajorVersion);
    static std::vector<std::string_view> availableCategoryOrder();

    // The title of the first preset with exactly this key and modifier set,
    // whatever its availability.
    static std::optional<std::string_view> actionTitle(std::uint16_t keyCode, ShortcutModifiers modifiers);

    // "category.title", distinct across the table.
    QString id() const;
    // The key label, e.g. ⌘C.
    QString summary() const;

    constexpr bool isAvailable(int onMacOSMajorVersion) const
    {
        return !minimumMacOSMajorVersion || onMacOSMajorVersion >= *minimumMacOSMajorVersion;
    }
    bool isAvailableOnCurrentSystem() const;

    friend bool operator==(const CommonMacShortcut&, const CommonMacShortcut&) = default;
};

} // namespace korvanta
