#pragma once

#include "engine/distinct_touch_samples.h"
#include "engine/edge_slide_event.h"
#include "engine/fixed_vector.h"
#include "engine/touch_sample.h"
#include "engine/trackpad_contact_frame.h"
#include "model/edge_slide_side.h"

#include <cstdint>
#include <optional>
#include <span>

namespace korvanta {

// Turns two to five fingers moving up or down along the left or right edge
// into whole steps, reported in every frame that completes at least one. It
// involves no time at all.
class EdgeSlideRecognizer {
public:
    EdgeSlideRecognizer() = default;
    EdgeSlideRecognizer(double edgeInset, double continuationInset, double stepDistance);

    double edgeInset = 0.28;         // surface units from the edge in which every finger starts
    double continuationInset = 0.38; // surface units from the edge in which every finger stays
    double stepDistance = 0.025;     // surface units of vertical movement per step

    std::optional<EdgeSlideEvent> process(const DistinctTouchSamples& samples);

    // The most steps one frame reports either way: the fingers' mean moves at
    // most the surface's height in one frame, which with the carry of less than
    // a step completes this many. A frame that claims more is the device's fault.
    int maximumStepsPerFrame() const;

    void reset();

private:
    bool tracksExactly(std::span<const TouchSample> samples) const;
    bool leavesBand(std::span<const TouchSample> samples) const;

    std::optional<EdgeSlideSide> m_edge;
    FixedVector<std::int32_t, 5> m_fingerIDs;
    std::optional<double> m_lastAverageY;
    double m_accumulatedMovement = 0;
};

} // namespace korvanta
