#include "ui/text_stack.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvanta {

namespace {

constexpr int lineFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

int lineHeight(const TextStackLine& line, int width)
{
    const QFontMetrics metrics(line.font);
    if (line.text.isEmpty())
        return metrics.height();
    return metrics.boundingRect(QRect(0, 0, qMax(1, width), 1 << 20), lineFlags, line.text).height();
}

} // namespace

TextStack::TextStack(std::vector<TextStackLine> lines, int spacing)
    : m_lines(std::move(lines))
    , m_spacing(spacing)
{
}

int TextStack::naturalWidth() const
{
    int width = 0;
    for (const auto& line : m_lines)
        width = qMax(width, QFontMetrics(line.font).horizontalAdvance(line.text));
    return width;
}

int TextStack::heightForWidth(int width) const
{
    int height = 0;
    for (const auto& line : m_lines)
        height += lineHeight(line, width);
    if (!m_lines.empty())
        height += m_spacing * int(m_lines.size() - 1);
    return height;
}

void TextStack::paint(QPainter& painter, int left, int top, int width) const
{
    painter.save();
    int y = top;
    for (const auto& line : m_lines) {
        const int height = lineHeight(line, width);
        painter.setFont(line.font);
        painter.setPen(line.colour);
        painter.drawText(QRect(left, y, width, height), lineFlags, line.text);
        y += height + m_spacing;
    }
    painter.restore();
}

} // namespace korvanta
