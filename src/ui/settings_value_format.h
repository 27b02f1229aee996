#pragma once

#include <QLocale>
#include <QString>

namespace korvanta {

// How the settings page writes its values, in the user's locale (1.5 s, or
// 1,5 s where the decimal separator is a comma).
namespace SettingsValueFormat {

// One fraction digit, then " s".
QString duration(double seconds, const QLocale& locale = QLocale());
// One fraction digit, then " seconds".
QString durationForAccessibility(double seconds, const QLocale& locale = QLocale());
// A fraction as a whole percentage: 0.62 is 62%.
QString percentage(double fraction, const QLocale& locale = QLocale());

} // namespace SettingsValueFormat

} // namespace korvanta
