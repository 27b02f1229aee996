#pragma once

namespace korvanta {

// The major version of the desktop's feature set as the shortcut presets
// understand it. Presets name their first macOS version; on this platform
// every preset is available because the window-tiling commands are provided
// by our own accessibility layer, so the level is that of macOS 15.
int operatingSystemMajorVersion();

} // namespace korvanta
