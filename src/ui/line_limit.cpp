#include "ui/line_limit.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

namespace korvanta {

QString limitedToLines(const QString& text, const QFont& font, int width, int maxLines)
{
    if (width <= 0 || maxLines <= 0)
        return text;
    // Wrapped as a word-wrapping label wraps its text.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastLineStart = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (++lines == maxLines)
            lastLineStart = line.textStart();
    }
    layout.endLayout();
    if (lines <= maxLines)
        return text;
    const QString rest = text.mid(lastLineStart);
    return text.left(lastLineStart) + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

} // namespace korvanta
