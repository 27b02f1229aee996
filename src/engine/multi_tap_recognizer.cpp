#include "engine/multi_tap_recognizer.h"

#include <algorithm>

namespace korvanta {

std::optional<TapSequence> MultiTapRecognizer::process(const DistinctTouchSamples& samples, double timestamp)
{
    if (!samples.empty()) {
        const int fingers = static_cast<int>(samples.size());
        if (!m_beganAt) {
            m_beganAt = timestamp;
            m_initialPositions.clear();
            m_movedTooFar = false;
            m_maximumFingerCount = fingers;
        } else {
            m_maximumFingerCount = std::max(m_maximumFingerCount, fingers);
        }
        for (const TouchSample& sample : samples) {
            const auto known = std::find_if(m_initialPositions.begin(), m_initialPositions.end(),
                                            [&](const InitialPosition& p) { return p.id == sample.id; });
            if (known == m_initialPositions.end())
                recordInitialPosition(sample, samples);
            else if (distance(known->position, sample.position) > maximumMovement)
                m_movedTooFar = true;
        }
        return std::nullopt;
    }

    if (!m_beganAt)
        return std::nullopt;

    const double duration = timestamp - *m_beganAt;
    const int count = m_maximumFingerCount;
    m_beganAt.reset();
    m_initialPositions.clear();
    m_maximumFingerCount = 0;

    if (!(duration <= maximumTapDuration) || m_movedTooFar || count < 2) {
        m_sequence.reset();
        m_lastTapTime.reset();
        return std::nullopt;
    }

    if (m_sequence && m_sequence->fingers == count && m_lastTapTime && timestamp - *m_lastTapTime <= maximumInterval)
        m_sequence->taps = std::min(m_sequence->taps + 1, 3);
    else
        m_sequence = TapSequence{count, 1};
    m_lastTapTime = timestamp;
    return m_sequence;
}

std::optional<TapSequence> MultiTapRecognizer::finalize(const TapSequence& expected)
{
    if (m_sequence != expected)
        return std::nullopt;
    m_sequence.reset();
    m_lastTapTime.reset();
    return expected;
}

void MultiTapRecognizer::cancelCurrentContact()
{
    m_beganAt.reset();
    m_initialPositions.clear();
    m_maximumFingerCount = 0;
    m_movedTooFar = false;
}

void MultiTapRecognizer::recordInitialPosition(const TouchSample& sample, std::span<const TouchSample> frame)
{
    if (m_initialPositions.full()) {
        m_initialPositions.eraseIf([&](const InitialPosition& p) {
            return std::none_of(frame.begin(), frame.end(), [&](const TouchSample& s) { return s.id == p.id; });
        });
    }
    m_initialPositions.push_back({sample.id, sample.position});
}

} // namespace korvanta
