#include "ui/signal_color.h"

#include "ui/app_theme.h"

namespace korvanta {

PaletteColor paletteColor(SignalColor color)
{
    switch (color) {
    case SignalColor::secondary:
        return AppTheme::secondaryText;
    case SignalColor::green:
        return AppTheme::green;
    case SignalColor::red:
        return AppTheme::red;
    case SignalColor::orange:
        return AppTheme::orange;
    }
    return AppTheme::secondaryText;
}

std::string_view toString(SignalColor color)
{
    switch (color) {
    case SignalColor::secondary:
        return "secondary";
    case SignalColor::green:
        return "green";
    case SignalColor::red:
        return "red";
    case SignalColor::orange:
        return "orange";
    }
    return "?";
}

} // namespace korvanta
