#pragma once

#include "model/shortcut_modifiers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvanta {

// The window-tiling commands of the Window menu. The raw value is the name of
// the menu action that performs the command, trailing colon included; the
// executor finds the menu item by it.
enum class WindowTilingMenuCommand {
    fill,
    center,
    left,
    right,
    top,
    bottom,
    previousSize,
    leftAndRight,
    rightAndLeft,
    topAndBottom,
    bottomAndTop,
    leftAndQuarters,
    rightAndQuarters,
    topAndQuarters,
    bottomAndQuarters,
};

struct WindowTilingMenuCommandEntry {
    WindowTilingMenuCommand command;
    std::string_view rawValue;
    std::uint16_t keyCode;
    ShortcutModifiers modifiers;
};

namespace detail {
using W = WindowTilingMenuCommand;
// Super, Alt+Super, Shift+Super and Alt+Shift+Super through the modifier table.
inline constexpr ShortcutModifiers super = ShortcutModifiers::control;
inline constexpr ShortcutModifiers altSuper = ShortcutModifiers::option | ShortcutModifiers::control;
inline constexpr ShortcutModifiers arrange = ShortcutModifiers::shift | ShortcutModifiers::control;
inline constexpr ShortcutModifiers quarters =
    ShortcutModifiers::option | ShortcutModifiers::shift | ShortcutModifiers::control;
} // namespace detail

// The same fifteen key combinations as the Window Tiling presets, in the same order.
inline constexpr std::array<WindowTilingMenuCommandEntry, 15> windowTilingMenuCommandTable{{
    {detail::W::fill, "_zoomFill:", 126, detail::super},
    {detail::W::center, "_zoomCenter:", 8, detail::altSuper},
    {detail::W::left, "_zoomLeft:", 123, detail::super},
    {detail::W::right, "_zoomRight:", 124, detail::super},
    {detail::W::top, "_zoomTop:", 126, detail::altSuper},
    {detail::W::bottom, "_zoomBottom:", 125, detail::altSuper},
    {detail::W::previousSize, "_zoomUntile:", 125, detail::super},
    {detail::W::leftAndRight, "_zoomLeftAndRight:", 123, detail::arrange},
    {detail::W::rightAndLeft, "_zoomRightAndLeft:", 124, detail::arrange},
    {detail::W::topAndBottom, "_zoomTopAndBottom:", 126, detail::arrange},
    {detail::W::bottomAndTop, "_zoomBottomAndTop:", 125, detail::arrange},
    {detail::W::leftAndQuarters, "_zoomLeftThreeUp:", 123, detail::quarters},
    {detail::W::rightAndQuarters, "_zoomRightThreeUp:", 124, detail::quarters},
    {detail::W::topAndQuarters, "_zoomTopThreeUp:", 126, detail::quarters},
    {detail::W::bottomAndQuarters, "_zoomBottomThreeUp:", 125, detail::quarters},
}};

inline constexpr auto allWindowTilingMenuCommands = [] {
    std::array<WindowTilingMenuCommand, windowTilingMenuCommandTable.size()> commands{};
    for (std::size_t i = 0; i < commands.size(); ++i)
        commands[i] = windowTilingMenuCommandTable[i].command;
    return commands;
}();

constexpr const WindowTilingMenuCommandEntry& windowTilingMenuCommandEntry(WindowTilingMenuCommand command)
{
    return windowTilingMenuCommandTable[static_cast<std::size_t>(command)];
}

constexpr std::string_view rawValue(WindowTilingMenuCommand command) { return windowTilingMenuCommandEntry(command).rawValue; }

// Exactly the raw values, letter case included.
constexpr std::optional<WindowTilingMenuCommand> windowTilingMenuCommandFromRawValue(std::string_view raw)
{
    for (const auto& entry : windowTilingMenuCommandTable) {
        if (entry.rawValue == raw)
            return entry.command;
    }
    return std::nullopt;
}

// Only the exact combination names a command: an extra modifier bit gives none.
constexpr std::optional<WindowTilingMenuCommand> windowTilingMenuCommandFromKey(std::uint16_t keyCode,
                                                                                ShortcutModifiers modifiers)
{
    for (const auto& entry : windowTilingMenuCommandTable) {
        if (entry.keyCode == keyCode && entry.modifiers == modifiers)
            return entry.command;
    }
    return std::nullopt;
}

} // namespace korvanta
