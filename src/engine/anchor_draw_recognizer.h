#pragma once

#include "engine/anchor_draw_event.h"
#include "engine/distinct_touch_samples.h"
#include "engine/point.h"
#include "engine/touch_sample.h"
#include "engine/trackpad_contact_frame.h"
#include "model/anchor_corner.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvanta {

// Finds corner hold-and-draw gestures: one finger rests in a corner (the
// anchor) while a second draws a shape, classified when the drawing finger
// lifts.
class AnchorDrawRecognizer {
public:
    AnchorDrawRecognizer();
    AnchorDrawRecognizer(double minimumAnchorDuration, double maximumDrawDuration, double cornerInset,
                         double maximumAnchorMovement, double minimumFingerSeparation, double minimumSampleDistance);

    double minimumAnchorDuration = 0.18;   // seconds the anchor rests before a drawing finger is accepted
    double maximumDrawDuration = 3.0;      // seconds from the drawing finger's landing to its lift
    double cornerInset = 0.2;              // surface units, side of each corner square
    double maximumAnchorMovement = 0.04;   // surface units from the anchor's resting point
    double minimumFingerSeparation = 0.08; // surface units between the fingers when drawing starts
    double minimumSampleDistance = 0.004;  // surface units from the last point kept in the drawn path

    std::optional<AnchorDrawEvent> process(const DistinctTouchSamples& samples, double timestamp);

    void reset();

private:
    enum class State {
        idle,
        resting,
        // A second finger came too early or too close; the anchor must be
        // alone again, and then rest anew, before a drawing may start.
        refused,
        drawing,
    };

    struct Anchor {
        std::int32_t id = 0;
        Point stablePosition;
        Point currentPosition;
        double stableSince = 0;
        AnchorCorner corner = AnchorCorner::topLeft;
    };

    struct DrawingFinger {
        std::int32_t id = 0;
        double beganAt = 0;
        bool anchorMovedTooFar = false;
    };

    std::optional<AnchorCorner> cornerOf(Point point) const;
    void trackAnchor(const TouchSample& sample, double timestamp, bool forceNew);
    void processWhileWaiting(std::span<const TouchSample> samples, double timestamp);
    std::optional<AnchorDrawEvent> processWhileDrawing(std::span<const TouchSample> samples, double timestamp);

    State m_state = State::idle;
    Anchor m_anchor;               // meaningful unless idle
    DrawingFinger m_drawingFinger; // meaningful while drawing
    // The drawing finger's path, from its landing point. Its capacity is
    // reserved once and kept across drawings, so that only an unusually long
    // drawing makes it grow.
    std::vector<Point> m_path;
    std::vector<Point> m_thinnedPath; // the classifier's working storage
};

} // namespace korvanta
