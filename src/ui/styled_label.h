#pragma once

#include "ui/text_style.h"

#include <QLabel>

namespace korvanta {

// The colours text is drawn in on the window's pages.
enum class TextColour { primary, secondary, green, accent };

// A text in one of the window's text styles and colours, which keeps its
// colour right when the window changes between light and dark. An elided
// label stays on one line and ends in an ellipsis where the text is too
// long; any other wraps onto as many lines as it needs.
class StyledLabel final : public QLabel {
    Q_OBJECT

public:
    enum class Lines { wrap, elide };

    StyledLabel(const QString& text, TextStyle style, const TextStyleOptions& options = {},
        TextColour colour = TextColour::primary, Lines lines = Lines::wrap, QWidget* parent = nullptr);

    // The whole text, also while an ellipsis shortens what is shown.
    const QString& fullText() const { return m_fullText; }
    void setFullText(const QString& text);

    TextColour textColour() const { return m_colour; }
    void setTextColour(TextColour colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColour();
    void showText();

    QString m_fullText;
    TextColour m_colour;
    Lines m_lines;
    bool m_applyingColour = false;
};

// The colour of a text colour in the palette a widget inherits.
QColor colourOf(TextColour colour, const QPalette& palette);

} // namespace korvanta
