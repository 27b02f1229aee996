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
    // up in the palette the label would have without it, once for each group:
    // a colour taken only in the parent's current group would keep the parent's
    // dimming after the parent is enabled again.
    const QPalette source = parentWidget() ? parentWidget()->palette() : QPalette();
    const auto colourIn = [this, &source](QPalette::ColorGroup group) {
        QPalette inGroup = source;
        inGroup.setCurrentColorGroup(group);
        return m_color ? m_color(inGroup) : AppTheme::primaryText(inGroup);
    };
    QPalette palette = this->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colourIn(group));
    // A tint the palette has no dimmed form of is dimmed by its opacity.
    const QColor active = colourIn(QPalette::Active);
    const QColor disabled = colourIn(QPalette::Disabled);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled == active ? withOpacity(active, 0.5) : disabled);
    // An equal palette sends no change, so this cannot call itself again.
    if (palette != this->palette())
        setPalette(palette);
}

} // namespace korvanta
