#pragma once

#include <QString>

namespace korvanta {

class AppBundle;

// "Korvanta " and the version from the program's information, with the build
// number in brackets when it differs from the version; "Unknown" stands in
// for a version that is missing or not a text.
QString versionLine(const AppBundle& bundle);

} // namespace korvanta
