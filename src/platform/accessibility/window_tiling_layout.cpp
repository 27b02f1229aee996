#include "platform/accessibility/window_tiling_layout.h"

#include <algorithm>

namespace korvanta::WindowTilingLayout {

namespace {

// Halves and quarters split at the same line, so that neighbouring panes
// meet without a gap or an overlap when the work area is odd-sized.
struct Split {
    WindowRect area;
    int halfWidth() const { return area.width / 2; }
    int halfHeight() const { return area.height / 2; }

    WindowRect left() const { return {area.x, area.y, halfWidth(), area.height}; }
    WindowRect right() const { return {area.x + halfWidth(), area.y, area.width - halfWidth(), area.height}; }
    WindowRect top() const { return {area.x, area.y, area.width, halfHeight()}; }
    WindowRect bottom() const { return {area.x, area.y + halfHeight(), area.width, area.height - halfHeight()}; }
    WindowRect topLeft() const { return {area.x, area.y, halfWidth(), halfHeight()}; }
    WindowRect topRight() const { return {area.x + halfWidth(), area.y, area.width - halfWidth(), halfHeight()}; }
    WindowRect bottomLeft() const { return {area.x, area.y + halfHeight(), halfWidth(), area.height - halfHeight()}; }
    WindowRect bottomRight() const
    {
        return {area.x + halfWidth(), area.y + halfHeight(), area.width - halfWidth(), area.height - halfHeight()};
    }
};

} // namespace

std::vector<WindowRect> frames(int index, const WindowRect& workArea, const WindowRect& focusedFrame)
{
    const Split split{workArea};
    switch (index) {
    case 0:
        return {workArea};
    case 1: {
        // Centre keeps the window's size, as far as the work area allows.
        const int width = std::min(focusedFrame.width, workArea.width);
        const int height = std::min(focusedFrame.height, workArea.height);
        return {{workArea.x + (workArea.width - width) / 2, workArea.y + (workArea.height - height) / 2, width,
                 height}};
    }
    case 2:
        return {split.left()};
    case 3:
        return {split.right()};
    case 4:
        return {split.top()};
    case 5:
        return {split.bottom()};
    case 7:
        return {split.left(), split.right()};
    case 8:
        return {split.right(), split.left()};
    case 9:
        return {split.top(), split.bottom()};
    case 10:
        return {split.bottom(), split.top()};
    case 11:
        return {split.left(), split.topRight(), split.bottomRight()};
    case 12:
        return {split.right(), split.topLeft(), split.bottomLeft()};
    case 13:
        return {split.top(), split.bottomLeft(), split.bottomRight()};
    case 14:
        return {split.bottom(), split.topLeft(), split.topRight()};
    default:
        return {};
    }
}

} // namespace korvanta::WindowTilingLayout
