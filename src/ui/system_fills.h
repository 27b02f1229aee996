#pragma once

#include <QColor>
#include <QPalette>

namespace korvanta {

// The backgrounds the window borrows from its desktop's design: the sidebar's
// and the bars' materials, and the faint fill of small badges. The
// configuration window is an opaque window, so the materials are opaque
// shades of the window colour rather than see-through.
namespace SystemFill {

// The sidebar column.
QColor thinMaterial(const QPalette& palette);
// The footer of the sidebar and the status bar.
QColor ultraThinMaterial(const QPalette& palette);
// Count and countdown badges: the text colour, very faint.
QColor quaternary(const QPalette& palette);

} // namespace SystemFill

} // namespace korvanta
