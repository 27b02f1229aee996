#pragma once

#include <QString>

namespace korvanta {

// A typed path with a leading "~" or "~/" taken below the user's home
// folder; any other path as it is.
QString expandingTildeInPath(const QString& path);

} // namespace korvanta
