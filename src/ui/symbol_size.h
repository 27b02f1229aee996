#pragma once

#include <QFont>
#include <QFontMetrics>

namespace korvanta {

// The size of a symbol drawn in a text style: as tall as the style's capitals
// and descenders together, the way symbols sit in a line of text.
inline int symbolSize(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.capHeight() + metrics.descent() + 2;
}

} // namespace korvanta
