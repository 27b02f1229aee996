#pragma once

#include <QColor>
#include <QPalette>

#include <functional>

namespace korvanta {

// A colour looked up in whatever palette reaches a widget when it paints, so
// that the widget follows the window from light to dark and back.
using PaletteColor = std::function<QColor(const QPalette&)>;

inline QColor withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

// `colour` at `opacity`, looked up afresh each time.
inline PaletteColor faded(PaletteColor colour, qreal opacity)
{
    return [colour = std::move(colour), opacity](const QPalette& palette) {
        return withOpacity(colour(palette), opacity);
    };
}

// A colour that is the same in every palette.
inline PaletteColor fixedColor(QColor colour)
{
    return [colour](const QPalette&) { return colour; };
}

} // namespace korvanta
