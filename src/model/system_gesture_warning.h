#pragma once

#include <string_view>

namespace korvanta {

// A hint that macOS itself may also react to a rule's gesture.
struct SystemGestureWarning {
    std::string_view title;
    // One or two sentences naming the System Settings pane.
    std::string_view detail;

    friend bool operator==(const SystemGestureWarning&, const SystemGestureWarning&) = default;
};

} // namespace korvanta
