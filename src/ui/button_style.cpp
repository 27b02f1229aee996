#include "ui/button_style.h"

#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"

#include <QAbstractButton>
#include <QEvent>

namespace korvanta::ButtonStyle {

namespace {

constexpr const char* symbolProperty = "korvantaSymbolName";

// Keeps a button's symbol in the colour of the palette that reaches it.
class ButtonSymbol final : public QObject {
public:
    explicit ButtonSymbol(QAbstractButton& button)
        : QObject(&button)
    {
        button.installEventFilter(this);
    }

    static ButtonSymbol& of(QAbstractButton& button)
    {
        // Found by its own type: without a meta-object of its own, a lookup
        // by Qt's casts would take any child, the button's menu say.
        for (QObject* child : button.children()) {
            if (auto* symbol = dynamic_cast<ButtonSymbol*>(child))
                return *symbol;
        }
        return *new ButtonSymbol(button);
    }

    void set(QAbstractButton& button, const QString& name, PaletteColor tint)
    {
        m_name = name;
        m_tint = std::move(tint);
        button.setProperty(symbolProperty, name);
        apply(button);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
            apply(static_cast<QAbstractButton&>(*watched));
        return false;
    }

private:
    void apply(QAbstractButton& button) const
    {
        const QPalette& palette = button.palette();
        QColor colour = m_tint ? m_tint(palette) : palette.color(QPalette::Active, QPalette::ButtonText);
        if (!button.isEnabled())
            colour = palette.color(QPalette::Disabled, QPalette::ButtonText);
        button.setIcon(SymbolImage::icon(m_name.toStdString(), colour));
    }

    QString m_name;
    PaletteColor m_tint;
};

// Keeps a destructive button's title in the red of the palette that reaches it.
class DestructiveTitle final : public QObject {
public:
    explicit DestructiveTitle(QAbstractButton& button)
        : QObject(&button)
    {
        button.installEventFilter(this);
        apply(button);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            apply(static_cast<QAbstractButton&>(*watched));
        return false;
    }

private:
    static void apply(QAbstractButton& button)
    {
        QPalette palette = button.palette();
        const QColor red = AppTheme::destructiveText(palette);
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ButtonText, red);
        // An equal palette sends no change, so this cannot call itself again.
        if (palette != button.palette())
            button.setPalette(palette);
    }
};

} // namespace

void setDestructive(QAbstractButton& button)
{
    new DestructiveTitle(button);
}

void setProminent(QAbstractButton& button)
{
    // The desktop's own button style shades a button's colour into a pale
    // gradient; a prominent button is the accent itself.
    QPalette palette = button.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, withOpacity(Qt::white, 0.7));
    button.setPalette(palette);
    const QColor accent = AppTheme::accentFill();
    button.setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %2;"
                                        " border-radius: 6px; padding: 3px 12px; }"
                                        "QPushButton:pressed { background: %2; }"
                                        "QPushButton:disabled { background: %3; color: rgba(255, 255, 255, 180);"
                                        " border-color: %3; }")
                             .arg(accent.name(), accent.darker(120).name(),
                                 withOpacity(accent, 0.45).name(QColor::HexArgb)));
}

void setControlSize(QAbstractButton& button, ControlSize size)
{
    switch (size) {
    case ControlSize::small:
        button.setFixedHeight(24);
        button.setIconSize({12, 12});
        return;
    case ControlSize::regular:
        button.setMinimumHeight(28);
        button.setIconSize({14, 14});
        return;
    case ControlSize::large:
        button.setMinimumHeight(34);
        button.setIconSize({16, 16});
        return;
    }
}

void setSymbol(QAbstractButton& button, const QString& symbolName, PaletteColor tint)
{
    ButtonSymbol::of(button).set(button, symbolName, std::move(tint));
}

QString symbolName(const QAbstractButton& button)
{
    return button.property(symbolProperty).toString();
}

} // namespace korvanta::ButtonStyle
