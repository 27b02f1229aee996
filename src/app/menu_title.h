#pragma once

#include <QString>

namespace korvanta {

// A title for a menu or an action, shown as written: Qt reads "&" as the
// mark of the following letter's accelerator key, so each is doubled.
QString menuTitle(const QString& text);

} // namespace korvanta
