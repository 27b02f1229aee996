#pragma once

#include "engine/distinct_touch_samples.h"
#include "engine/fixed_vector.h"
#include "engine/point.h"
#include "engine/tap_sequence.h"
#include "engine/touch_sample.h"
#include "engine/trackpad_contact_frame.h"

#include <cstdint>
#include <optional>
#include <span>

namespace korvanta {

// Finds taps of two or more fingers: fingers that touch briefly and lift
// without moving. At every completed tap it reports the sequence so far; the
// service decides when a sequence is over and claims it with finalize().
class MultiTapRecognizer {
public:
    double maximumTapDuration = 0.24; // seconds, first frame of the contact to the lift of all fingers
    double maximumInterval = 0.25;    // seconds, end of one tap to the end of the next
    double maximumMovement = 0.055;   // surface units, from where a finger first touched

    // Present only in the frame in which a tap completed.
    std::optional<TapSequence> process(const DistinctTouchSamples& samples, double timestamp);

    // Claims the current sequence if it is `expected`, ending it.
    std::optional<TapSequence> finalize(const TapSequence& expected);

    // Abandons the contact in progress; a sequence being built is kept.
    void cancelCurrentContact();

private:
    struct InitialPosition {
        std::int32_t id = 0;
        Point position;
    };

    void recordInitialPosition(const TouchSample& sample, std::span<const TouchSample> frame);

    std::optional<double> m_beganAt;
    // Fingers that lifted during the contact keep their entry; when the store
    // is full they give way to a newcomer, which no finger still down notices.
    // It holds two full frames, so every finger down always has its entry.
    FixedVector<InitialPosition, 2 * maximumTouchSamples> m_initialPositions;
    int m_maximumFingerCount = 0;
    bool m_movedTooFar = false;
    std::optional<double> m_lastTapTime;
    std::optional<TapSequence> m_sequence;
};

} // namespace korvanta
