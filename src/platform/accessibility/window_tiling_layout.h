#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace korvanta {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Where the Window menu's tiling commands put windows: the commands macOS
// offers by these identifiers, as outer frames within the work area.
namespace WindowTilingLayout {

// The Window menu's items in menu order; an item's identifier is the name of
// the command it performs.
inline constexpr std::array<std::string_view, 15> menuIdentifiers = {
    "_zoomFill:", "_zoomCenter:", "_zoomLeft:", "_zoomRight:", "_zoomTop:", "_zoomBottom:", "_zoomUntile:",
    "_zoomLeftAndRight:", "_zoomRightAndLeft:", "_zoomTopAndBottom:", "_zoomBottomAndTop:",
    "_zoomLeftThreeUp:", "_zoomRightThreeUp:", "_zoomTopThreeUp:", "_zoomBottomThreeUp:",
};

// The item that returns windows to where they were before they were tiled.
inline constexpr int previousSizeItem = 6;

// The frames for the item at `index`: the focused window's first, then one
// for each further window the arrangement places, frontmost first. Empty for
// "previous size" and an unknown index.
std::vector<WindowRect> frames(int index, const WindowRect& workArea, const WindowRect& focusedFrame);

} // namespace WindowTilingLayout
} // namespace korvanta
