#pragma once

#include <QString>

#include <optional>

namespace korvanta {

// Limits on what a release archive may unpack to.
inline constexpr qint64 maximumUnpackedSize = qint64(4) << 30; // bytes
inline constexpr int maximumArchiveEntries = 100000;

// Unpacks a release, a .tar.gz of the install tree, into the folder
// `destination`, which must exist. Every entry must stay inside it: paths
// that are absolute or climb with "..", links that point outside, links
// written through, and entries other than files, folders and links are
// refused, as are archives that would unpack beyond the limits. Gives the
// reason in words for the user when it refuses or fails; what was unpacked
// by then is left for the caller to remove.
std::optional<QString> unpackReleaseArchive(const QString& archivePath, const QString& destination);

} // namespace korvanta
