#pragma once

#include <QStringView>

#include <compare>

namespace korvanta {

// Orders build versions as release feeds write them: part by part, runs of
// digits as numbers of any length ("1.10" after "1.9"), dots as separators
// and any other run as a pre-release tag that comes before the release it
// names ("1.0b2" before "1.0"). Trailing zero parts change nothing ("1.0"
// equals "1.0.0").
std::strong_ordering compareVersions(QStringView left, QStringView right);

} // namespace korvanta
