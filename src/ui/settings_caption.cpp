#include "ui/settings_caption.h"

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
        auto* colour = widget->findChild<TextColour*>(QString(), Qt::FindDirectChildrenOnly);
        return colour ? *colour : *new TextColour(widget);
    }

    void setTint(std::optional<QColor> tint, QWidget* widget)
    {
        m_tint = std::move(tint);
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
        QPalette palette = widget->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            QColor colour = m_tint.value_or(source.color(group, QPalette::WindowText));
            if (!m_tint)
                colour.setAlphaF(0.55);
            palette.setColor(group, QPalette::WindowText, colour);
        }
        QColor disabled = m_tint.value_or(source.color(QPalette::Disabled, QPalette::WindowText));
        disabled.setAlphaF(m_tint ? 0.45 : 0.35);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
        // An equal palette sends no change, so this cannot call itself again.
        if (palette != widget->palette())
            widget->setPalette(palette);
    }

    std::optional<QColor> m_tint;
};

} // namespace

SettingsCaption::SettingsCaption(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setFont(captionFont(font()));
    useSecondaryColour(this);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

void SettingsCaption::useSecondaryColour(QWidget* widget)
{
    TextColour::of(widget).setTint(std::nullopt, widget);
}

void SettingsCaption::useTint(QWidget* widget, std::optional<QColor> tint)
{
    TextColour::of(widget).setTint(std::move(tint), widget);
}

QFont SettingsCaption::captionFont(const QFont& base)
{
    QFont caption = base;
    caption.setPointSizeF(base.pointSizeF() * 10.0 / 13.0);
    return caption;
}

} // namespace korvanta
