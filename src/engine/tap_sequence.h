#pragma once

namespace korvanta {

// Taps so far with the same number of fingers, each ending within the
// waiting interval of the one before.
struct TapSequence {
    int fingers = 0; // 2 or more
    int taps = 0;    // 1 to 3

    bool operator==(const TapSequence&) const = default;
};

} // namespace korvanta
