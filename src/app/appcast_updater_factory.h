#pragma once

#include "platform/updates/appcast_updater.h"
#include "platform/updates/updater.h"

namespace korvanta {

class AppBundle;
class Scheduler;
class UserDefaults;
class Workspace;

// How the program makes its updater once the bundle's feed and key have
// passed their checks: the program's versions from the bundle, its own
// folder (where the program and the multitouch library live together) as
// the install tree, the user's download folder, the system's certificate
// trust and the wall clock, and the update windows as Qt dialogs.
UpdaterFactory makeAppcastUpdaterFactory(const AppBundle& bundle, UserDefaults& defaults, Workspace& workspace,
                                         Scheduler& scheduler, AppcastUpdater::Relaunch relaunch);

} // namespace korvanta
