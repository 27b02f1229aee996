#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>

#include <functional>

namespace korvanta {

// The tray icon, drawn in code: a glyph in the desktop's text colour with a
// small status dot at its lower right, green while gesture recognition is on
// and red with a cut-out minus while it is off. The icon is no mask, so a
// panel that tints mask icons leaves the dot's colour alone. The glyph's
// colour is asked for each time the icon is drawn, so one icon follows a
// change between light and dark panels; a holder that keeps a rendered copy
// must draw it again when the panel changes. Main thread.
class PanelAppearance;

namespace TrayIcon {

// The canvas the drawing is made on; the icon keeps its proportions at any
// size it is asked for.
inline constexpr QSize canvasSize{23, 18};

inline constexpr QRgb enabledDotColour = 0xff34c759;
inline constexpr QRgb disabledDotColour = 0xffff3b30;

inline constexpr QRgb glyphOnDarkPanel = 0xfff2f2f2;
inline constexpr QRgb glyphOnLightPanel = 0xff1e1e1e;

using GlyphColour = std::function<QColor()>;

// The glyph in the colour `glyphColour` gives at each drawing.
QIcon image(bool enabled, GlyphColour glyphColour);
// The glyph in the application palette's text colour.
QIcon image(bool enabled);

// The colour the glyph reads in on the panel: the one the tray announces,
// else light or dark after the desktop's preference, else the palette's text.
QColor glyphColour(PanelAppearance* panel);

} // namespace TrayIcon

} // namespace korvanta
