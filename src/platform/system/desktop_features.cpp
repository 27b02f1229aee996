#include "platform/system/desktop_features.h"

namespace korvanta {

DesktopFeatures desktopFeatures()
{
    // The accessibility layer tiles through the window manager's EWMH
    // requests, which every desktop this program runs on answers.
    return {.windowTiling = true};
}

} // namespace korvanta
