#pragma once

namespace korvanta {

// A feature of the desktop that some shortcut presets need beyond posting keys.
enum class DesktopFeature {
    // Tiling the frontmost window to halves, quarters and the whole work area.
    windowTiling,
};

// What the Linux layers provide on the running desktop.
struct DesktopFeatures {
    bool windowTiling = false;

    constexpr bool provides(DesktopFeature feature) const
    {
        switch (feature) {
        case DesktopFeature::windowTiling:
            return windowTiling;
        }
        return false;
    }
};

// The running desktop's features, asked on every call.
DesktopFeatures desktopFeatures();

} // namespace korvanta
