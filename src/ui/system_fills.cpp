#include "ui/system_fills.h"

#include "ui/app_theme.h"

namespace korvanta::SystemFill {

namespace {

// The window colour moved `share` of the way towards the text colour.
QColor shade(const QPalette& palette, qreal share)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    return QColor::fromRgbF(static_cast<float>(window.redF() + (text.redF() - window.redF()) * share),
        static_cast<float>(window.greenF() + (text.greenF() - window.greenF()) * share),
        static_cast<float>(window.blueF() + (text.blueF() - window.blueF()) * share));
}

} // namespace

QColor thinMaterial(const QPalette& palette)
{
    return shade(palette, 0.045);
}

QColor ultraThinMaterial(const QPalette& palette)
{
    return shade(palette, 0.02);
}

QColor quaternary(const QPalette& palette)
{
    QColor colour = AppTheme::primaryText(palette);
    colour.setAlphaF(0.1f);
    return colour;
}

} // namespace korvanta::SystemFill
