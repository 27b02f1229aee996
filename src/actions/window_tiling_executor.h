#pragma once

#include "model/window_tiling_menu_command.h"

namespace korvanta {

class Accessibility;
class Scheduler;

// Performs a window-tiling command through the Window menu of the frontmost
// application instead of posting its keys: the program's own menu for its own
// windows, another application's menu bar through the accessibility layer.
// The search of another application is bounded in depth, elements and time,
// so that a large or hung menu bar never stalls the main thread for long.
// Tests trust itself and never prompts. Main thread.
namespace WindowTilingExecutor {

inline constexpr double searchDuration = 0.5;      // seconds for the whole search of another application
inline constexpr double maximumCallTimeout = 0.15; // seconds for any one request
inline constexpr int elementBudget = 1000;         // elements visited in another application's menu bar
inline constexpr int maximumDepth = 12;            // the menu bar (or main menu) is depth 0

// True when the menu item's action was sent (own application) or its press
// succeeded (another application). `clock` gives the deadline's time.
bool execute(WindowTilingMenuCommand command, Accessibility& accessibility, const Scheduler& clock);

// The item of the program's own main window's menu bar whose object name is
// the command's raw value, triggered when it is enabled.
bool executeLocalMenuCommand(WindowTilingMenuCommand command);

} // namespace WindowTilingExecutor

} // namespace korvanta
