#pragma once

#include "platform/appearance/named_appearance.h"

#include <QPalette>

namespace korvanta::testing {

// The window's palettes in the light and the dark appearance.
inline QPalette lightPalette()
{
    return NamedAppearance::named(QString::fromLatin1(NamedAppearance::aqua))->palette;
}

inline QPalette darkPalette()
{
    return NamedAppearance::named(QString::fromLatin1(NamedAppearance::darkAqua))->palette;
}

} // namespace korvanta::testing
