#pragma once

#include "ui/palette_color.h"

#include <QString>

class QAbstractButton;

namespace korvanta {

// How the window's buttons look: the prominent ones filled with the accent,
// three control sizes, and a symbol beside (or in place of) the title that
// takes the button's text colour, or a tint of its own.
namespace ButtonStyle {

enum class ControlSize { small, regular, large };

// Filled with the accent, white title.
void setProminent(QAbstractButton& button);
// A title in the destructive red, kept readable as the appearance changes.
void setDestructive(QAbstractButton& button);
void setControlSize(QAbstractButton& button, ControlSize size);
// Drawn again whenever the palette or the enabled state changes.
void setSymbol(QAbstractButton& button, const QString& symbolName, PaletteColor tint = {});
// The symbol a button shows, empty without one.
QString symbolName(const QAbstractButton& button);

} // namespace ButtonStyle

} // namespace korvanta
