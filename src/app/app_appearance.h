#pragma once

#include "platform/appearance/named_appearance.h"

#include <array>
#include <optional>
#include <string_view>

namespace korvanta {

// How the configuration window looks: as the desktop does, or always light
// or dark. Stored as its raw value, which must never change.
enum class AppAppearance { system, light, dark };

struct AppAppearanceEntry {
    AppAppearance value;
    std::string_view rawValue;
    std::string_view title;
    std::string_view systemImage;
    std::string_view appearanceName; // empty: the window follows the desktop
};

// In the order of the settings picker.
inline constexpr std::array<AppAppearanceEntry, 3> appAppearanceTable{{
    {AppAppearance::system, "system", "System", "circle.lefthalf.filled", ""},
    {AppAppearance::light, "light", "Light", "sun.max", NamedAppearance::aqua},
    {AppAppearance::dark, "dark", "Dark", "moon", NamedAppearance::darkAqua},
}};

inline constexpr std::array<AppAppearance, 3> allAppAppearances{
    AppAppearance::system, AppAppearance::light, AppAppearance::dark};

constexpr const AppAppearanceEntry& entryOf(AppAppearance appearance)
{
    return appAppearanceTable[static_cast<std::size_t>(appearance)];
}

constexpr std::string_view rawValue(AppAppearance appearance)
{
    return entryOf(appearance).rawValue;
}

constexpr std::string_view title(AppAppearance appearance)
{
    return entryOf(appearance).title;
}

constexpr std::string_view systemImage(AppAppearance appearance)
{
    return entryOf(appearance).systemImage;
}

// Exactly the three raw values, letter case included.
constexpr std::optional<AppAppearance> appAppearanceFromRawValue(std::string_view raw)
{
    for (const auto& entry : appAppearanceTable) {
        if (entry.rawValue == raw)
            return entry.value;
    }
    return std::nullopt;
}

// The named appearance the window is given, looked up each time; none for
// `system`, or where there is no appearance of that name.
std::optional<NamedAppearance> namedAppearance(AppAppearance appearance);

} // namespace korvanta
