#include "model/common_mac_shortcut.h"

#include "model/shortcut_key.h"
#include "model/to_qstring.h"
#include "platform/system/system_version.h"

#include <algorithm>

namespace korvanta {

namespace {

constexpr ShortcutModifiers none{};
constexpr ShortcutModifiers cmd = ShortcutModifiers::command;
constexpr ShortcutModifiers opt = ShortcutModifiers::option;
constexpr ShortcutModifiers ctrl = ShortcutModifiers::control;
constexpr ShortcutModifiers shift = ShortcutModifiers::shift;
constexpr ShortcutModifiers fn = ShortcutModifiers::function;

// The window-tiling commands arrived with macOS 15.
constexpr std::optional<int> tiling = 15;
constexpr std::optional<int> any = std::nullopt;

constexpr std::array<CommonMacShortcut, 83> presets{{
    {"Editing", "Cut", 7, cmd, any},
    {"Editing", "Copy", 8, cmd, any},
    {"Editing", "Paste", 9, cmd, any},
    {"Editing", "Paste and Match Style", 9, cmd | opt | shift, any},
    {"Editing", "Undo", 6, cmd, any},
    {"Editing", "Redo", 6, cmd | shift, any},
    {"Editing", "Select All", 0, cmd, any},
    {"Editing", "Find", 3, cmd, any},
    {"Editing", "Find Next", 5, cmd, any},
    {"Editing", "Save", 1, cmd, any},
    {"Editing", "Open", 31, cmd, any},
    {"Editing", "Print", 35, cmd, any},

    {"Windows & Apps", "New Window", 45, cmd, any},
    {"Windows & Apps", "Close Window", 13, cmd, any},
    {"Windows & Apps", "Close All Windows", 13, cmd | opt, any},
    {"Windows & Apps", "Minimize Window", 46, cmd, any},
    {"Windows & Apps", "Minimize All Windows", 46, cmd | opt, any},
    {"Windows & Apps", "Hide App", 4, cmd, any},
    {"Windows & Apps", "Hide Other Apps", 4, cmd | opt, any},
    {"Windows & Apps", "Quit App", 12, cmd, any},
    {"Windows & Apps", "App Settings", 43, cmd, any},
    {"Windows & Apps", "Toggle Full Screen", 3, cmd | ctrl, any},
    {"Windows & Apps", "Switch App", 48, cmd, any},
    {"Windows & Apps", "Next App Window", 50, cmd, any},

    {"Window Tiling", "Fill Desktop", 3, ctrl | fn, tiling},
    {"Window Tiling", "Center Window", 8, ctrl | fn, tiling},
    {"Window Tiling", "Tile Left Half", 123, ctrl | fn, tiling},
    {"Window Tiling", "Tile Right Half", 124, ctrl | fn, tiling},
    {"Window Tiling", "Tile Top Half", 126, ctrl | fn, tiling},
    {"Window Tiling", "Tile Bottom Half", 125, ctrl | fn, tiling},
    {"Window Tiling", "Return to Previous Size", 15, ctrl | fn, tiling},
    {"Window Tiling", "Arrange Left & Right", 123, ctrl | shift | fn, tiling},
    {"Window Tiling", "Arrange Right & Left", 124, ctrl | shift | fn, tiling},
    {"Window Tiling", "Arrange Top & Bottom", 126, ctrl | shift | fn, tiling},
    {"Window Tiling", "Arrange Bottom & Top", 125, ctrl | shift | fn, tiling},
    {"Window Tiling", "Left & Two Quarters", 123, opt | ctrl | shift | fn, tiling},
    {"Window Tiling", "Right & Two Quarters", 124, opt | ctrl | shift | fn, tiling},
    {"Window Tiling", "Top & Two Quarters", 126, opt | ctrl | shift | fn, tiling},
    {"Window Tiling", "Bottom & Two Quarters", 125, opt | ctrl | shift | fn, tiling},

    {"System", "Spotlight", 49, cmd, any},
    {"System", "Character Viewer", 49, cmd | ctrl, any},
    {"System", "Character Viewer (Fn/Globe)", 14, fn, any},
    {"System", "Quick Note", 12, fn, any},
    {"System", "Show Desktop", 4, fn, any},
    {"System", "Show or Hide Dock", 0, fn, any},
    {"System", "Control Center", 8, fn, any},
    {"System", "Notification Center", 45, fn, any},
    {"System", "Start or Stop Dictation", 2, fn, any},
    {"System", "Apps or Launchpad", 0, shift | fn, any},
    {"System", "Lock Screen", 12, cmd | ctrl, any},
    {"System", "Force Quit", 53, cmd | opt, any},
    {"System", "Screenshot Screen", 20, cmd | shift, any},
    {"System", "Screenshot Selection", 21, cmd | shift, any},
    {"System", "Screenshot Controls", 23, cmd | shift, any},
    {"System", "Mission Control", 126, ctrl, any},
    {"System", "App Expos\u00e9", 125, ctrl, any},

    {"Navigation", "Forward Delete", 51, fn, any},
    {"Navigation", "Page Up", 126, fn, any},
    {"Navigation", "Page Down", 125, fn, any},
    {"Navigation", "Home", 123, fn, any},
    {"Navigation", "End", 124, fn, any},

    {"Finder", "Quick Look", 49, none, any},
    {"Finder", "New Folder", 45, cmd | shift, any},
    {"Finder", "Move to Trash", 51, cmd, any},
    {"Finder", "Eject Selected Volume", 14, cmd, any},
    {"Finder", "Go to Folder", 5, cmd | shift, any},
    {"Finder", "Open Home Folder", 4, cmd | shift, any},
    {"Finder", "Open Downloads", 37, cmd | opt, any},
    {"Finder", "Open Documents", 31, cmd | shift, any},
    {"Finder", "Open Recents", 3, cmd | shift, any},
    {"Finder", "Open iCloud Drive", 34, cmd | shift, any},
    {"Finder", "Open AirDrop", 15, cmd | shift, any},
    {"Finder", "Open Utilities", 32, cmd | shift, any},
    {"Finder", "Duplicate", 2, cmd, any},
    {"Finder", "Get Info", 34, cmd, any},

    {"Web & Tabs", "New Tab", 17, cmd, any},
    {"Web & Tabs", "Reopen Closed Tab", 17, cmd | shift, any},
    {"Web & Tabs", "Reload", 15, cmd, any},
    {"Web & Tabs", "Focus Address Bar", 37, cmd, any},
    {"Web & Tabs", "Back", 33, cmd, any},
    {"Web & Tabs", "Forward", 30, cmd, any},
    {"Web & Tabs", "Next Tab", 48, ctrl, any},
    {"Web & Tabs", "Previous Tab", 48, ctrl | shift, any},
}};

} // namespace

const std::array<CommonMacShortcut, 83>& CommonMacShortcut::all()
{
    return presets;
}

std::vector<std::string_view> CommonMacShortcut::availableCategoryOrder(int onMacOSMajorVersion)
{
    std::vector<std::string_view> categories;
    for (const std::string_view category : categoryOrder) {
        const bool available = std::any_of(presets.begin(), presets.end(), [&](const CommonMacShortcut& preset) {
            return preset.category == category && preset.isAvailable(onMacOSMajorVersion);
        });
        if (available)
            categories.push_back(category);
    }
    return categories;
}

std::vector<std::string_view> CommonMacShortcut::availableCategoryOrder()
{
    return availableCategoryOrder(operatingSystemMajorVersion());
}

std::optional<std::string_view> CommonMacShortcut::actionTitle(std::uint16_t keyCode, ShortcutModifiers modifiers)
{
    for (const auto& preset : presets) {
        if (preset.keyCode == keyCode && preset.modifiers == modifiers)
            return preset.title;
    }
    return std::nullopt;
}

QString CommonMacShortcut::id() const
{
    return toQString(category) + u'.' + toQString(title);
}

QString CommonMacShortcut::summary() const
{
    return ShortcutKey::label(keyCode, modifiers);
}

bool CommonMacShortcut::isAvailableOnCurrentSystem() const
{
    return isAvailable(operatingSystemMajorVersion());
}

} // namespace korvanta
