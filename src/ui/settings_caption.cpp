#include "ui/settings_caption.h"

#include "ui/app_theme.h"

#include <QEvent>

namespace korvanta {

namespace {

// Keeps a widget's text colour in step with the palette that reaches it.
class TextColour final : public QObject {
public:
    explicit TextColour(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    static TextColour& of(QWidget* widget)
    {
        // Found by its own type: without a meta-object of its own, a lookup
        // by Qt's casts would take any child of the widget.
        for (QObject* child : widget->children()) {
            if (auto* colour = dynamic_cast<TextColour*>(child))
                return *colour;
        }
        return *new TextColour(widget);
    }

    void setTint(SettingsCaption::Tint tint, QWidget* widget)
    {
        m_tint = tint;
        apply(widget);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            apply(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void apply(QWidget* widget) const
    {
        const QPalette source = widget->parentWidget() ? widget->parentWidget()->palette() : QPalette();
        const QColor colour = m_tint(source);
        QColor disabled = colour;
        disabled.setAlphaF(colour.alphaF() * 0.55f);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Active, QPalette::WindowText, colour);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
        // An equal palette sends no change, so this cannot call itself again.
        if (palette != widget->palette())
            widget->setPalette(palette);
    }

    SettingsCaption::Tint m_tint = AppTheme::secondaryText;
};

} // namespace

SettingsCaption::SettingsCaption(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    AppTheme::setTextStyle(this, TextStyle::caption1);
    useSecondaryColour(this);
    setTextFormat(Qt::PlainText);
    // Its height follows its width, so that no line is ever cut off.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setWordWrap(true);
}

void SettingsCaption::useTint(QWidget* widget, Tint tint)
{
    TextColour::of(widget).setTint(tint, widget);
}

void SettingsCaption::useSecondaryColour(QWidget* widget)
{
    useTint(widget, AppTheme::secondaryText);
}

} // namespace korvanta
