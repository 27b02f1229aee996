#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <vector>

class QPainter;

namespace korvanta {

// One line of a stack of texts: a title or a detail under it.
struct TextStackLine {
    QString text;
    QFont font;
    QColor colour;
};

// Texts stacked one under another with a fixed gap, each wrapping onto as
// many lines as it needs, as the window's notices
// and headers draw them beside their symbol. Drawn rather than built from
// labels, so that a screen reader meets the whole as one element.
class TextStack {
public:
    TextStack(std::vector<TextStackLine> lines, int spacing);

    // The width it takes without wrapping.
    int naturalWidth() const;
    // The height it takes in `width`, every line shown whole.
    int heightForWidth(int width) const;
    void paint(QPainter& painter, int left, int top, int width) const;

private:
    std::vector<TextStackLine> m_lines;
    int m_spacing;
};

} // namespace korvanta
