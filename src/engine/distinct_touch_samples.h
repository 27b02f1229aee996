#pragma once

#include "engine/trackpad_contact_frame.h"

#include <cstddef>
#include <span>

namespace korvanta {

// The fingers of one frame, each identifier once, in their order: what the palm
// filter and the recognisers work on. Providers promise unique identifiers; one
// that repeats an identifier must not invent a finger, so the repeat gives way
// to the identifier's first sample. The frame processor builds this once per
// frame and everything after it relies on it, so no one scans for repeats again.
class DistinctTouchSamples {
public:
    DistinctTouchSamples() = default;

    // Every sample, each identifier once.
    explicit DistinctTouchSamples(std::span<const TouchSample> samples)
        : DistinctTouchSamples(samples, [](const TouchSample&) { return true; })
    {
    }

    // The samples that `accept` takes, each identifier once: a sample it
    // refuses does not hold its identifier against a later one.
    template <typename Predicate>
    DistinctTouchSamples(std::span<const TouchSample> samples, Predicate accept)
    {
        for (const TouchSample& sample : samples) {
            if (accept(sample) && !sampleWithID(m_samples, sample.id))
                m_samples.push_back(sample);
        }
    }

    std::size_t size() const { return m_samples.size(); }
    bool empty() const { return m_samples.empty(); }
    const TouchSample* begin() const { return m_samples.begin(); }
    const TouchSample* end() const { return m_samples.end(); }
    const TouchSample& operator[](std::size_t index) const { return m_samples[index]; }
    operator std::span<const TouchSample>() const { return {m_samples.data(), m_samples.size()}; }

    // Dropping samples leaves the rest distinct.
    template <typename Predicate>
    void eraseIf(Predicate predicate)
    {
        m_samples.eraseIf(predicate);
    }

    bool operator==(const DistinctTouchSamples&) const = default;

private:
    TouchSamples m_samples;
};

} // namespace korvanta
