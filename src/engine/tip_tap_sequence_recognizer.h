#pragma once

#include "engine/tip_tap_event.h"
#include "engine/tip_tap_sequence.h"

#include <optional>

namespace korvanta {

// Counts repeated tip-taps beside the same resting finger and on the same
// side into single, double and triple tip-taps.
class TipTapSequenceRecognizer {
public:
    TipTapSequenceRecognizer() = default;
    explicit TipTapSequenceRecognizer(double maximumInterval);

    double maximumInterval = 0.25; // seconds, end of one tip-tap to the end of the next

    TipTapSequence process(const TipTapEvent& event, double timestamp);

    // Claims the current sequence if it is `expected`, ending it.
    std::optional<TipTapSequence> finalize(const TipTapSequence& expected);

    void reset();

private:
    std::optional<double> m_lastTapTime;
    std::optional<TipTapSequence> m_sequence;
};

} // namespace korvanta
