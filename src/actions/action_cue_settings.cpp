#include "actions/action_cue_settings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <variant>

namespace korvanta::ActionCueSettings {

namespace {

// The defaults' numeric reading: numbers as they are, Booleans as 1 or 0, a
// string by its decimal value, and everything unreadable as 0.
double numericReading(const UserDefaults::Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*integer);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? 1.0 : 0.0;
    if (const auto* text = std::get_if<QString>(&value)) {
        bool ok = false;
        const double parsed = QLocale::c().toDouble(text->trimmed(), &ok);
        return ok ? parsed : 0.0;
    }
    return 0.0;
}

double clampedSetting(const UserDefaults& defaults, const char* key, double fallback, double minimum,
                      double maximum)
{
    const auto stored = defaults.value(QString::fromLatin1(key));
    if (!stored)
        return fallback;
    const double reading = numericReading(*stored);
    if (!std::isfinite(reading))
        return fallback;
    return std::clamp(reading, minimum, maximum);
}

} // namespace

bool isEnabled(const UserDefaults& defaults)
{
    return defaults.boolValue(QString::fromLatin1(enabledKey)).value_or(false);
}

ActionCuePosition position(const UserDefaults& defaults)
{
    const auto stored = defaults.stringValue(QString::fromLatin1(positionKey));
    if (!stored)
        return defaultPosition;
    return actionCuePositionFromRawValue(stored->toStdString()).value_or(defaultPosition);
}

double duration(const UserDefaults& defaults)
{
    return clampedSetting(defaults, durationKey, defaultDuration, minimumDuration, maximumDuration);
}

double backgroundOpacity(const UserDefaults& defaults)
{
    return clampedSetting(defaults, opacityKey, defaultOpacity, minimumOpacity, maximumOpacity);
}

} // namespace korvanta::ActionCueSettings
