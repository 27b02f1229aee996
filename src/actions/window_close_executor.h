#pragma once

namespace korvanta {

class Accessibility;

// Closes the focused window of the frontmost application as its close button
// would. It leaves alone what the user would not expect to close: panels and
// dialogs, minimised windows, windows with a sheet open and windows without
// an enabled close button. Tests trust itself and never prompts. Main thread;
// blocks it for at most the messaging time-outs.
namespace WindowCloseExecutor {

// Seconds each request to another application may take.
inline constexpr double messagingTimeout = 0.5;

// True when a close was performed (own window) or the close button's press
// succeeded (another application).
bool execute(Accessibility& accessibility);

} // namespace WindowCloseExecutor

} // namespace korvanta
