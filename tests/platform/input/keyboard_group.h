#pragma once

namespace korvanta {

// Locks the X server's core keyboard into its first group (layout), as if the
// user had switched back to it. False when the server cannot be asked.
bool lockFirstKeyboardGroup();

} // namespace korvanta
