#pragma once

#include <QColor>

#include <optional>

namespace korvanta {

// What the desktop says of the panel that holds the tray, for an icon that
// must read on it: the colour the tray asks its icons to draw in, and the
// desktop's own preference for a light or a dark look. Either may be
// unknown. Asked each time the icon is drawn. Main thread.
class PanelAppearance {
public:
    virtual ~PanelAppearance() = default;

    // The foreground colour the tray announces for its icons.
    virtual std::optional<QColor> trayForeground() = 0;
    // True when the desktop prefers a dark look, false for a light one.
    virtual std::optional<bool> prefersDark() = 0;
};

} // namespace korvanta
