#pragma once

#include "platform/updates/updater.h"

#include <QString>

#include <functional>
#include <memory>

namespace korvanta {

class Scheduler;
class UserDefaults;
class Workspace;

// libkorvanta-updates.so: the Linux updater with the network, TLS, archive
// and signature libraries it needs, in a module of its own beside the
// program, so that none of them is loaded before a check runs.

// What the program hands the module; everything referenced outlives the updater.
struct UpdaterModuleLayers {
    QString version;        // the build version, compared with the feed's
    QString displayVersion; // shown to the user
    UserDefaults& defaults;
    Workspace& workspace;
    Scheduler& scheduler;
    // Ends the running program and starts the newly installed one in its
    // place; true when it started.
    std::function<bool(const QString& program)> relaunch;
};

struct UpdaterModule {
    static constexpr const char* fileName = "libkorvanta-updates.so";
    // The module's one entry: a new updater, not yet started, owned by the caller.
    static constexpr const char* entryName = "korvantaMakeAppcastUpdater";
    using Entry = Updater* (*)(const UpdaterConfiguration& configuration, const UpdaterModuleLayers& layers);

    // Opens the module at `path` (once; it stays loaded) and makes the
    // updater; none, with the reason in words, when the module is missing
    // or is not one.
    static std::unique_ptr<Updater> makeUpdater(const QString& path, const UpdaterConfiguration& configuration,
                                                const UpdaterModuleLayers& layers, QString* error);
};

} // namespace korvanta
