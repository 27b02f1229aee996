#pragma once

#include "ui/text_style.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace korvanta {

// The configuration window's colours and fonts, shared by every page. The
// window's own colours follow the palette, so they take the light or the dark
// variant with the window's appearance; the accent is the same blue in both.
namespace AppTheme {

// The window's tint: selection highlight, prominent buttons, accents.
QColor accent();
// The accent as a fill under white text: deep enough for the text to read.
QColor accentFill();
// The accent as text and links on a page of `palette`: deepened on light
// pages and lightened on dark ones, as the accent itself reads under 4.5:1.
QColor accentText(const QPalette& palette);
// The title of a button that destroys or unlocks something, readable on the
// button's face in either appearance.
QColor destructiveText(const QPalette& palette);
// Background of the detail pages.
QColor canvas(const QPalette& palette);
// Cards, tiles and pills.
QColor surface(const QPalette& palette);
// Outline of the status bar's pills: the separator colour at 0.65 opacity.
QColor border(const QPalette& palette);
// The separator colour itself, a faint line in the text colour.
QColor separator(const QPalette& palette);

// The desktop's signal colours, in their light or dark variant.
QColor red(const QPalette& palette);
QColor orange(const QPalette& palette);
QColor yellow(const QPalette& palette);
QColor green(const QPalette& palette);
// The signal colours as text: deepened on light pages and lightened on dark
// ones where the bright colour reads under 4.5:1. Symbols and fills keep the
// bright colour.
QColor redText(const QPalette& palette);
QColor orangeText(const QPalette& palette);
QColor greenText(const QPalette& palette);
// Whether the palette is a dark appearance's.
bool isDark(const QPalette& palette);

// The primary and secondary text colours.
QColor primaryText(const QPalette& palette);
QColor secondaryText(const QPalette& palette);

// The highlight and link colours of the accent for a widget on a page of the
// `around` palette; it sets only those roles, so the rest stay inherited.
QPalette tinted(const QPalette& around);

// The font of a text style, relative to the application font.
QFont font(TextStyle style, const TextStyleOptions& options = {});
// The same relative to a given base font standing for the application font.
QFont font(const QFont& base, TextStyle style, const TextStyleOptions& options = {});

// Gives a widget a text style's font.
void setTextStyle(QWidget* widget, TextStyle style, const TextStyleOptions& options = {});

} // namespace AppTheme

} // namespace korvanta
