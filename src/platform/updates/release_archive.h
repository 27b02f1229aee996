#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace korvanta {

// Limits on what a release archive may unpack to.
inline constexpr qint64 maximumUnpackedSize = qint64(4) << 30; // bytes
inline constexpr int maximumArchiveEntries = 100000;

// The name of the program's information dictionary in its install tree,
// which a release carries to show which version it holds.
inline constexpr const char* bundleInformationFileName = "Info.json";
inline constexpr qint64 maximumBundleInformationSize = 64 * 1024; // bytes

// How far an unpack has come: the bytes of the archive read so far, of its
// size. Called on the unpacking thread; answering false stops the unpack.
using UnpackProgress = std::function<bool(qint64 read, qint64 size)>;

// Unpacks a release, a .tar.gz of the install tree, into the folder
// `destination`, which must exist. Every entry must stay inside it: paths
// that are absolute or climb with "..", links that point outside, links
// written through, and entries other than files, folders and links are
// refused, as are archives that would unpack beyond the limits and paths
// too long for the system to name at once. Gives the reason in words for
// the user when it refuses, fails or is stopped; what was unpacked by then
// is left for the caller to remove. Any thread.
std::optional<QString> unpackReleaseArchive(const QString& archivePath, const QString& destination,
                                            const UnpackProgress& progress);

// The build version ("CFBundleVersion") that the unpacked tree's own
// information dictionary names, when it has one that can be read: a plain
// file, not a link, of a bounded size, holding a version of a usable
// length. Any thread.
std::optional<QString> releaseBuildVersion(const QString& tree);

} // namespace korvanta
