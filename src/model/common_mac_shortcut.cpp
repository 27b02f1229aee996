#include "model/common_mac_shortcut.h"

#include "model/shortcut_key.h"
#include "model/to_qstring.h"

#include <algorithm>

namespace korvanta {

namespace {

constexpr ShortcutModifiers none{};
// Through the modifier table these are Ctrl, Alt, Super, Shift and Fn.
constexpr ShortcutModifiers ctrl = ShortcutModifiers::command;
constexpr ShortcutModifiers alt = ShortcutModifiers::option;
constexpr ShortcutModifiers super = ShortcutModifiers::control;
constexpr ShortcutModifiers shift = ShortcutModifiers::shift;
constexpr ShortcutModifiers fn = ShortcutModifiers::function;

constexpr std::optional<DesktopFeature> tiling = DesktopFeature::windowTiling;
constexpr std::optional<DesktopFeature> keys = std::nullopt;

// Macintosh virtual key codes of the keys beyond the letters and digits.
constexpr std::uint16_t tab = 48;
constexpr std::uint16_t returnKey = 36;
constexpr std::uint16_t escape = 53;
constexpr std::uint16_t grave = 50;
constexpr std::uint16_t comma = 43;
constexpr std::uint16_t forwardDelete = 117;
constexpr std::uint16_t print = 105;
constexpr std::uint16_t f1 = 122;
constexpr std::uint16_t f2 = 120;
constexpr std::uint16_t f4 = 118;
constexpr std::uint16_t f11 = 103;
constexpr std::uint16_t left = 123;
constexpr std::uint16_t right = 124;
constexpr std::uint16_t down = 125;
constexpr std::uint16_t up = 126;

// Each combination is a default of GNOME or KDE Plasma, or of the
// applications that follow their conventions. The tiling presets are
// performed by the tiling executor rather than posted; where a desktop tiles
// on a combination of its own, theirs is that one.
constexpr std::array<CommonMacShortcut, 60> presets{{
    {"Editing", "Cut", 7, ctrl, keys},
    {"Editing", "Copy", 8, ctrl, keys},
    {"Editing", "Paste", 9, ctrl, keys},
    {"Editing", "Undo", 6, ctrl, keys},
    {"Editing", "Redo", 6, ctrl | shift, keys},
    {"Editing", "Select All", 0, ctrl, keys},
    {"Editing", "Find", 3, ctrl, keys},
    {"Editing", "Find Next", 5, ctrl, keys},
    {"Editing", "Save", 1, ctrl, keys},
    {"Editing", "Open", 31, ctrl, keys},
    {"Editing", "Print", 35, ctrl, keys},

    {"Windows & Apps", "New Window", 45, ctrl, keys},
    {"Windows & Apps", "Close Window", f4, alt, keys},
    {"Windows & Apps", "Minimize Window", 4, super, keys},
    {"Windows & Apps", "Quit App", 12, ctrl, keys},
    {"Windows & Apps", "App Settings", comma, ctrl, keys},
    {"Windows & Apps", "Toggle Full Screen", f11, none, keys},
    {"Windows & Apps", "Switch App", tab, alt, keys},
    {"Windows & Apps", "Next App Window", grave, alt, keys},

    {"Window Tiling", "Fill Desktop", up, super, tiling},
    {"Window Tiling", "Center Window", 8, alt | super, tiling},
    {"Window Tiling", "Tile Left Half", left, super, tiling},
    {"Window Tiling", "Tile Right Half", right, super, tiling},
    {"Window Tiling", "Tile Top Half", up, alt | super, tiling},
    {"Window Tiling", "Tile Bottom Half", down, alt | super, tiling},
    {"Window Tiling", "Return to Previous Size", down, super, tiling},
    {"Window Tiling", "Arrange Left & Right", left, shift | super, tiling},
    {"Window Tiling", "Arrange Right & Left", right, shift | super, tiling},
    {"Window Tiling", "Arrange Top & Bottom", up, shift | super, tiling},
    {"Window Tiling", "Arrange Bottom & Top", down, shift | super, tiling},
    {"Window Tiling", "Left & Two Quarters", left, alt | shift | super, tiling},
    {"Window Tiling", "Right & Two Quarters", right, alt | shift | super, tiling},
    {"Window Tiling", "Top & Two Quarters", up, alt | shift | super, tiling},
    {"Window Tiling", "Bottom & Two Quarters", down, alt | shift | super, tiling},

    {"System", "Run Command", f2, alt, keys},
    {"System", "Activities Overview", f1, alt, keys},
    {"System", "Show Applications", 0, super, keys},
    {"System", "Show Notifications", 9, super, keys},
    {"System", "Show Desktop", 2, super, keys},
    {"System", "Lock Screen", 37, super, keys},
    {"System", "Force Quit", escape, ctrl | alt, keys},
    {"System", "Screenshot Screen", print, none, keys},
    {"System", "Screenshot Selection", print, shift | super, keys},
    {"System", "Screenshot Window", print, alt, keys},

    // fn with an arrow is posted as the key it stands for.
    {"Navigation", "Page Up", up, fn, keys},
    {"Navigation", "Page Down", down, fn, keys},
    {"Navigation", "Home", left, fn, keys},
    {"Navigation", "End", right, fn, keys},

    {"Files", "New Folder", 45, ctrl | shift, keys},
    {"Files", "Move to Trash", forwardDelete, none, keys},
    {"Files", "Open Home Folder", 14, super, keys},
    {"Files", "Properties", returnKey, alt, keys},

    {"Web & Tabs", "New Tab", 17, ctrl, keys},
    {"Web & Tabs", "Reopen Closed Tab", 17, ctrl | shift, keys},
    {"Web & Tabs", "Reload", 15, ctrl, keys},
    {"Web & Tabs", "Focus Address Bar", 37, ctrl, keys},
    {"Web & Tabs", "Back", left, alt, keys},
    {"Web & Tabs", "Forward", right, alt, keys},
    {"Web & Tabs", "Next Tab", tab, ctrl, keys},
    {"Web & Tabs", "Previous Tab", tab, ctrl | shift, keys},
}};

} // namespace

const std::array<CommonMacShortcut, 60>& CommonMacShortcut::all()
{
    return presets;
}

std::vector<std::string_view> CommonMacShortcut::availableCategoryOrder(DesktopFeatures provided)
{
    std::vector<std::string_view> categories;
    for (const std::string_view category : categoryOrder) {
        const bool available = std::any_of(presets.begin(), presets.end(), [&](const CommonMacShortcut& preset) {
            return preset.category == category && preset.isAvailable(provided);
        });
        if (available)
            categories.push_back(category);
    }
    return categories;
}

std::vector<std::string_view> CommonMacShortcut::availableCategoryOrder()
{
    return availableCategoryOrder(desktopFeatures());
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
    return isAvailable(desktopFeatures());
}

} // namespace korvanta
