#include "ui/styled_label.h"

#include "ui/app_theme.h"
#include "ui/one_line_text.h"

#include <QApplication>
#include <QEvent>

namespace korvanta {

QColor colourOf(TextColour colour, const QPalette& palette)
{
    switch (colour) {
    case TextColour::primary:
        return AppTheme::primaryText(palette);
    case TextColour::secondary:
        return AppTheme::secondaryText(palette);
    case TextColour::green:
        return AppTheme::greenText(palette);
    case TextColour::accent:
        return AppTheme::accentText(palette);
    }
    return AppTheme::primaryText(palette);
}

StyledLabel::StyledLabel(const QString& text, TextStyle style, const TextStyleOptions& options, TextColour colour,
    Lines lines, QWidget* parent)
    : QLabel(parent)
    , m_fullText(text)
    , m_colour(colour)
    , m_lines(lines)
{
    setFont(AppTheme::font(style, options));
    setTextFormat(Qt::PlainText);
    setWordWrap(m_lines == Lines::wrap);
    applyColour();
    showText();
}

void StyledLabel::setFullText(const QString& text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    showText();
}

void StyledLabel::setTextColour(TextColour colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    applyColour();
}

QSize StyledLabel::sizeHint() const
{
    if (m_lines == Lines::elide)
        return {fontMetrics().horizontalAdvance(oneLineText(m_fullText)) + 2 * margin() + 1, QLabel::sizeHint().height()};
    return QLabel::sizeHint();
}

QSize StyledLabel::minimumSizeHint() const
{
    if (m_lines == Lines::elide)
        return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 4, QLabel::minimumSizeHint().height()};
    return QLabel::minimumSizeHint();
}

void StyledLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && !m_applyingColour)
        applyColour();
    QLabel::changeEvent(event);
}

void StyledLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_lines == Lines::elide)
        showText();
}

void StyledLabel::applyColour()
{
    // The colour follows the palette the label inherits, not the one it was
    // given itself, so that a change of appearance reaches it.
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    QPalette own = palette();
    const QColor colour = colourOf(m_colour, inherited);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        own.setColor(group, QPalette::WindowText, colour);
    QColor dimmed = inherited.color(QPalette::Disabled, QPalette::WindowText);
    own.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
    m_applyingColour = true;
    setPalette(own);
    m_applyingColour = false;
}

void StyledLabel::showText()
{
    if (m_lines == Lines::wrap) {
        setText(m_fullText);
        return;
    }
    const QString line = oneLineText(m_fullText);
    setText(width() > 0 ? fontMetrics().elidedText(line, Qt::ElideRight, width()) : line);
    setAccessibleName(m_fullText);
}

} // namespace korvanta
