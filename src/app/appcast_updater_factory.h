#pragma once

#include "platform/updates/updater.h"

#include <QString>

#include <functional>

namespace korvanta {

class AppBundle;
class Scheduler;
class UserDefaults;
class Workspace;

// How the program makes its updater once the bundle's feed and key have
// passed their checks: a stand-in that answers from the settings and loads
// the Linux updater, the module beside the program, only when a check is to
// run, so that the network, TLS, archive and signature libraries stay out of
// the program until then. The updater gets the program's versions from the
// bundle and the user's download folder; `relaunch` ends the program and
// starts the newly installed one.
UpdaterFactory makeAppcastUpdaterFactory(const AppBundle& bundle, UserDefaults& defaults, Workspace& workspace,
                                         Scheduler& scheduler, std::function<bool(const QString& program)> relaunch);

} // namespace korvanta
