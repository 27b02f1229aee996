#include "ui/settings_value_format.h"

#include <cmath>

namespace korvanta::SettingsValueFormat {

QString duration(double seconds, const QLocale& locale)
{
    return locale.toString(seconds, 'f', 1) + QStringLiteral(" s");
}

QString durationForAccessibility(double seconds, const QLocale& locale)
{
    return locale.toString(seconds, 'f', 1) + QStringLiteral(" seconds");
}

QString percentage(double fraction, const QLocale& locale)
{
    return locale.toString(std::lround(fraction * 100)) + locale.percent();
}

} // namespace korvanta::SettingsValueFormat
