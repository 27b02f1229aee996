#pragma once

#include <QString>

namespace korvanta {

// A text shown on one line, its line breaks read as spaces: a label or a
// painter draws every break, whatever its width or its ellipsis, so a shell
// command of several lines would otherwise stretch or overdraw its line.
QString oneLineText(const QString& text);

} // namespace korvanta
