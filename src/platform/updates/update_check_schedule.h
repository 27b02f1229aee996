#pragma once

#include <QDateTime>

namespace korvanta {

class UserDefaults;

// When automatic checks run: at most once a day, a day after the last check
// whichever started it. The release framework's own names for its settings
// in the standard defaults.
struct UpdateCheckSchedule {
    static constexpr const char* automaticChecksKey = "SUEnableAutomaticChecks";
    static constexpr const char* lastCheckTimeKey = "SULastCheckTime"; // seconds since 1970, UTC
    static constexpr double checkInterval = 24 * 60 * 60;             // seconds

    // Seconds from `now` until the next automatic check is due, 0 when it is
    // due already; a last check in the future (a clock set back) counts as
    // one just now.
    static double delayUntilNextCheck(const UserDefaults& defaults, const QDateTime& now);
};

} // namespace korvanta
