#include "app/app_appearance_setting.h"

#include "model/to_qstring.h"
#include "platform/defaults/user_defaults.h"

namespace korvanta {

AppAppearance AppAppearanceSetting::read(const UserDefaults& defaults)
{
    const auto stored = defaults.stringValue(QLatin1String(storageKey));
    if (!stored)
        return AppAppearance::system;
    return appAppearanceFromRawValue(stored->toStdString()).value_or(AppAppearance::system);
}

AppAppearanceSetting::AppAppearanceSetting(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_appearance(read(defaults))
{
}

void AppAppearanceSetting::setAppearance(AppAppearance appearance)
{
    m_defaults.setString(QLatin1String(storageKey), toQString(rawValue(appearance)));
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    emit appearanceChanged(appearance);
}

} // namespace korvanta
