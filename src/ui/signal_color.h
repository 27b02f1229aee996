#pragma once

#include "ui/palette_color.h"

#include <string_view>

namespace korvanta {

// The colours in which the window shows a state: named, so that the tables
// of states say which one they mean, and looked up in the palette when drawn.
enum class SignalColor { secondary, green, red, orange };

PaletteColor paletteColor(SignalColor color);
std::string_view toString(SignalColor color);

} // namespace korvanta
