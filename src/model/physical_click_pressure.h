#pragma once

#include <string_view>

namespace korvanta {

// The pressure stage of a physical click: the first stage, or a Force Click.
enum class PhysicalClickPressure { soft, force };

constexpr std::string_view rawValue(PhysicalClickPressure pressure)
{
    switch (pressure) {
    case PhysicalClickPressure::soft: return "soft";
    case PhysicalClickPressure::force: return "force";
    }
    return {};
}

} // namespace korvanta
