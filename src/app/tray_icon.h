#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>

namespace korvanta {

// The tray icon, drawn in code: a glyph in the desktop's text colour with a
// small status dot at its lower right, green while gesture recognition is on
// and red with a cut-out minus while it is off. The icon is no mask, so a
// panel that tints mask icons leaves the dot's colour alone. The glyph's
// colour is taken from the application's palette each time the icon is
// drawn, so one icon follows a change between light and dark panels; a
// holder that keeps a rendered copy must draw it again when the palette
// changes. Main thread (it reads the application's palette).
namespace TrayIcon {

// The canvas the drawing is made on; the icon keeps its proportions at any
// size it is asked for.
inline constexpr QSize canvasSize{23, 18};

inline constexpr QRgb enabledDotColour = 0xff34c759;
inline constexpr QRgb disabledDotColour = 0xffff3b30;

QIcon image(bool enabled);

} // namespace TrayIcon

} // namespace korvanta
