#pragma once

#include "platform/updates/release_archive.h"

#include <QString>

#include <atomic>
#include <optional>

namespace korvanta {

// The running program's install tree: the folder it was installed into and
// the program's path inside it.
struct Installation {
    // Written by the install rules into Korvanta's own folder, and carried
    // by every release: only a folder that holds it is ever replaced, since
    // a replacement takes everything else in the folder with it.
    static constexpr const char* markerFileName = ".korvanta-installation";

    QString directory;
    QString executable; // relative to `directory`

    QString executablePath() const { return directory + u'/' + executable; }

    // The user may replace the folder: it is Korvanta's own installation
    // folder (it holds the marker), and it and the folder that holds it are
    // writable, so a new tree can be unpacked beside it and renamed.
    bool isReplaceable() const;

    // What the release must prove about itself before it replaces the folder.
    struct Release {
        QString archivePath;        // verified already
        QString announcedVersion;   // the feed's build version for it
        QString runningVersion;     // the build version of the running program
    };

    // Unpacks a verified release beside the folder, checks that it holds the
    // program and names in its own information dictionary the announced
    // version, newer than the running one, and swaps the two trees by
    // rename, at once where the file system can exchange them; the old tree
    // is then removed. Every tree it made is gone when it returns, whatever
    // the outcome, and nothing outside the folder is removed. Gives the
    // reason in words for the user when the folder was left as it was; a
    // release stopped through `stop` before the swap leaves it as it was
    // too. Runs for a while: on a worker thread.
    std::optional<QString> replaceWith(const Release& release, const UnpackProgress& progress,
                                       const std::atomic<bool>& stop) const;
};

} // namespace korvanta
