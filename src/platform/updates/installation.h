#pragma once

#include <QString>

#include <optional>

namespace korvanta {

// The running program's install tree: the folder it was installed into and
// the program's path inside it.
struct Installation {
    QString directory;
    QString executable; // relative to `directory`

    QString executablePath() const { return directory + u'/' + executable; }

    // The user may replace the folder: it and the folder that holds it are
    // writable, so a new tree can be unpacked beside it and renamed.
    bool isReplaceable() const;

    // Unpacks a verified release beside the folder and swaps the two by
    // rename, at once where the file system can exchange them; the old tree
    // is then removed. A release without the program is refused. Gives the
    // reason in words for the user when the folder was left as it was.
    std::optional<QString> replaceWith(const QString& archivePath) const;
};

} // namespace korvanta
