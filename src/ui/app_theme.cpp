#include "ui/app_theme.h"

#include <QGuiApplication>
#include <QWidget>

namespace korvanta::AppTheme {

namespace {

QColor withAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

} // namespace

QColor accent()
{
    static const QColor colour = QColor::fromRgbF(0.23f, 0.51f, 0.96f, 1.0f);
    return colour;
}

QColor accentFill()
{
    // White on the accent itself reaches only 3.7:1.
    static const QColor colour = accent().darker(125);
    return colour;
}

QColor accentText(const QPalette& palette)
{
    // Deep enough on a light page to read on the faint accent of a badge too.
    static const QColor onLight = accent().darker(140);
    return isDark(palette) ? QColor::fromRgbF(0.46f, 0.66f, 0.97f) : onLight;
}

QColor destructiveText(const QPalette& palette)
{
    // The signal reds read at only 2 to 3.5:1 on a button's face.
    return redText(palette);
}

QColor canvas(const QPalette& palette)
{
    return palette.color(QPalette::Window);
}

QColor surface(const QPalette& palette)
{
    return palette.color(QPalette::Base);
}

QColor separator(const QPalette& palette)
{
    // A hairline that reads on either appearance: the text colour, faint.
    return withAlpha(palette.color(QPalette::WindowText), 0.1);
}

QColor border(const QPalette& palette)
{
    return withAlpha(separator(palette), 0.65);
}

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor red(const QPalette& palette)
{
    return isDark(palette) ? QColor::fromRgbF(1.0f, 0.271f, 0.227f) : QColor::fromRgbF(1.0f, 0.231f, 0.188f);
}

QColor orange(const QPalette& palette)
{
    return isDark(palette) ? QColor::fromRgbF(1.0f, 0.624f, 0.039f) : QColor::fromRgbF(1.0f, 0.584f, 0.0f);
}

QColor yellow(const QPalette& palette)
{
    return isDark(palette) ? QColor::fromRgbF(1.0f, 0.839f, 0.039f) : QColor::fromRgbF(1.0f, 0.8f, 0.0f);
}

QColor green(const QPalette& palette)
{
    return isDark(palette) ? QColor::fromRgbF(0.188f, 0.82f, 0.345f) : QColor::fromRgbF(0.204f, 0.78f, 0.349f);
}

QColor redText(const QPalette& palette)
{
    return isDark(palette) ? QColor(0xff, 0xa3, 0x9e) : QColor(0xd7, 0x00, 0x15);
}

QColor orangeText(const QPalette& palette)
{
    // The dark orange already reads at over 6:1 on the dark page.
    return isDark(palette) ? orange(palette) : QColor(0xa8, 0x4a, 0x00);
}

QColor greenText(const QPalette& palette)
{
    return isDark(palette) ? green(palette) : QColor(0x1d, 0x75, 0x31);
}

QColor primaryText(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

QColor secondaryText(const QPalette& palette)
{
    // Faint enough to step back, strong enough to read at 4.5:1.
    return withAlpha(palette.color(QPalette::WindowText), 0.65);
}

QPalette tinted(const QPalette& around)
{
    const QColor link = accentText(around);
    QPalette palette; // resolves only the roles set here
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, accentFill());
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, link);
    }
    return palette;
}

QFont font(TextStyle style, const TextStyleOptions& options)
{
    return font(QGuiApplication::font(), style, options);
}

QFont font(const QFont& base, TextStyle style, const TextStyleOptions& options)
{
    const TextStyleFont& entry = textStyleFont(style);
    QFont result = base;
    if (base.pointSizeF() > 0)
        result.setPointSizeF(base.pointSizeF() * entry.relativeSize);
    else
        result.setPixelSize(qMax(1, qRound(base.pixelSize() * entry.relativeSize)));
    result.setWeight(options.weight.value_or(entry.weight));
    if (options.tracking != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, base.letterSpacing() + options.tracking);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    if (options.monospacedDigits)
        result.setFeature(QFont::Tag("tnum"), 1);
#else
    // The desktop's sans fonts draw tabular digits unless asked otherwise, and
    // this Qt cannot ask for them by name.
    (void)options.monospacedDigits;
#endif
    return result;
}

void setTextStyle(QWidget* widget, TextStyle style, const TextStyleOptions& options)
{
    widget->setFont(font(style, options));
}

} // namespace korvanta::AppTheme
