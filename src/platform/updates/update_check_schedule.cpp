#include "platform/updates/update_check_schedule.h"

#include "platform/defaults/user_defaults.h"

#include <algorithm>
#include <cmath>

namespace korvanta {

double UpdateCheckSchedule::delayUntilNextCheck(const UserDefaults& defaults, const QDateTime& now)
{
    const auto last = defaults.numberValue(QLatin1String(lastCheckTimeKey));
    if (!last || !std::isfinite(*last))
        return 0;
    const double seconds = static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0;
    return std::clamp(*last + checkInterval - seconds, 0.0, checkInterval);
}

} // namespace korvanta
