#include "ui/themed_label.h"

#include "ui/app_theme.h"

#include <QEvent>

namespace korvanta {

ThemedLabel::ThemedLabel(const QString& text, TextStyle style, const TextStyleOptions& options, PaletteColor color,
                         QWidget* parent)
    : QLabel(text, parent)
{
    AppTheme::setTextStyle(this, style, options);
    setColor(std::move(color));
}

void ThemedLabel::setColor(PaletteColor color)
{
    m_color = std::move(color);
    applyColor();
}

void ThemedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColor();
}

void ThemedLabel::applyColor()
{
    // The label's own palette holds the colour it set, so the colour is looked
    // up in the palette the label would have without it.
    const QPalette source = parentWidget() ? parentWidget()->palette() : QPalette();
    const QColor colour = m_color ? m_color(source) : AppTheme::primaryText(source);
    QPalette palette = this->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, withOpacity(colour, 0.5));
    // An equal palette sends no change, so this cannot call itself again.
    if (palette != this->palette())
        setPalette(palette);
}

} // namespace korvanta
