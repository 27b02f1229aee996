#pragma once

#include "engine/corner_palm_rejection_settings.h"
#include "engine/distinct_touch_samples.h"
#include "engine/fixed_vector.h"
#include "engine/trackpad_contact_frame.h"

#include <cstdint>

namespace korvanta {

// Drops every contact that first touched the surface inside a corner square
// from every frame until it lifts, so a resting palm or thumb spoils no
// finger count.
class CornerPalmRejectionFilter {
public:
    CornerPalmRejectionFilter() = default;
    explicit CornerPalmRejectionFilter(CornerPalmRejectionSettings settings);

    CornerPalmRejectionSettings settings;

    // The samples that survive, in their order.
    DistinctTouchSamples process(const DistinctTouchSamples& samples);

    void reset();

private:
    // Both hold identifiers of one frame at most, so a frame's capacity suffices.
    FixedVector<std::int32_t, maximumTouchSamples> m_trackedIDs;
    FixedVector<std::int32_t, maximumTouchSamples> m_rejectedIDs;
};

} // namespace korvanta
