#pragma once

#include <QString>

namespace korvanta {

// Removes the tree at `path`, a folder the updater made or replaced: folders
// in it that the user may not write, such as a 0555 folder from an archive,
// are made writable first. Links are removed, never followed, so nothing
// outside the tree is removed or changed. True when nothing of it is left.
//
// Any thread.
bool removeTree(const QString& path);

} // namespace korvanta
