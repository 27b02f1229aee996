#pragma once

#include <QFont>
#include <QString>

namespace korvanta {

// The text as it shows wrapped at the given width in at most maxLines lines:
// unchanged when it fits, otherwise cut after the last line that shows, which
// ends in an ellipsis.
QString limitedToLines(const QString& text, const QFont& font, int width, int maxLines);

} // namespace korvanta
