#pragma once

#include "engine/distinct_touch_samples.h"
#include "engine/point.h"
#include "engine/tip_tap_event.h"
#include "engine/touch_sample.h"
#include "engine/trackpad_contact_frame.h"

#include <cstdint>
#include <optional>
#include <span>

namespace korvanta {

// Finds single tip-taps: one finger rests (the anchor) while a second taps
// briefly to its left or right. It has no reset of its own: the frame
// processor replaces it with a new value.
class TipTapRecognizer {
public:
    TipTapRecognizer() = default;
    TipTapRecognizer(double minimumAnchorDuration, double maximumTapDuration, double minimumHorizontalSeparation,
                     double maximumMovement, double maximumAnchorMovement);

    double minimumAnchorDuration = 0.12;        // seconds the anchor rests before a tap may start
    double maximumTapDuration = 0.24;           // seconds from the tapping finger's landing to its lift
    double minimumHorizontalSeparation = 0.035; // surface units between the fingers when the tap starts
    double maximumMovement = 0.055;             // surface units the tapping finger may move
    double maximumAnchorMovement = 0.045;       // surface units of anchor drift that still counts as resting

    // Present in the frame in which a valid tip-tap ended.
    std::optional<TipTapEvent> process(const DistinctTouchSamples& samples, double timestamp);

private:
    enum class State {
        idle,
        resting,
        // A second finger came too early or too close; only the anchor resting
        // alone again, from scratch, lets a later tap count.
        refused,
        tapping,
    };

    struct Anchor {
        std::int32_t id = 0;
        Point stablePosition;
        Point currentPosition;
        double stableSince = 0;
    };

    struct TappingFinger {
        std::int32_t id = 0;
        Point initialPosition;
        double beganAt = 0;
        TipTapDirection direction = TipTapDirection::left;
        bool movedTooFar = false;
        bool anchorMovedTooFar = false;
    };

    void takeFreshAnchor(const TouchSample& sample, double timestamp);
    void processWhileWaiting(std::span<const TouchSample> samples, double timestamp);
    std::optional<TipTapEvent> processWhileTapping(std::span<const TouchSample> samples, double timestamp);

    State m_state = State::idle;
    Anchor m_anchor;               // meaningful unless idle
    TappingFinger m_tappingFinger; // meaningful while tapping
};

} // namespace korvanta
