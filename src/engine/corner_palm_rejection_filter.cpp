#include "engine/corner_palm_rejection_filter.h"

#include <algorithm>

namespace korvanta {

namespace {

template <typename Container>
bool holds(const Container& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool holdsSample(std::span<const TouchSample> samples, std::int32_t id)
{
    return std::any_of(samples.begin(), samples.end(), [&](const TouchSample& s) { return s.id == id; });
}

} // namespace

CornerPalmRejectionFilter::CornerPalmRejectionFilter(CornerPalmRejectionSettings settings) : settings(settings) { }

DistinctTouchSamples CornerPalmRejectionFilter::process(const DistinctTouchSamples& samples)
{
    if (!settings.isEnabled) {
        reset();
        return samples;
    }

    // A rejected contact that lifted is forgotten, and judged anew if it returns.
    m_rejectedIDs.eraseIf([&](std::int32_t id) { return !holdsSample(samples, id); });
    if (samples.empty()) {
        m_trackedIDs.clear();
        return samples;
    }

    // Only contacts that landed since the previous frame are judged: one that
    // landed outside and slid into a corner stays, one that landed in a corner
    // stays rejected wherever it moves.
    for (const TouchSample& sample : samples) {
        if (!holds(m_trackedIDs, sample.id) && settings.contains(sample.position) && !holds(m_rejectedIDs, sample.id))
            m_rejectedIDs.push_back(sample.id);
    }

    m_trackedIDs.clear();
    for (const TouchSample& sample : samples)
        m_trackedIDs.push_back(sample.id);

    DistinctTouchSamples survivors = samples;
    survivors.eraseIf([&](const TouchSample& sample) { return holds(m_rejectedIDs, sample.id); });
    return survivors;
}

void CornerPalmRejectionFilter::reset()
{
    m_trackedIDs.clear();
    m_rejectedIDs.clear();
}

} // namespace korvanta
