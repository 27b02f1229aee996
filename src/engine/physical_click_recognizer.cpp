#include "engine/physical_click_recognizer.h"

#include <algorithm>

namespace korvanta {

PhysicalClickRecognizer::PhysicalClickRecognizer(double maximumInterval) : maximumInterval(maximumInterval) { }

std::optional<PhysicalClickSequence> PhysicalClickRecognizer::process(int fingers, PhysicalClickPressure pressure,
                                                                      double timestamp)
{
    if (fingers < 2 || fingers > 5) {
        reset();
        return std::nullopt;
    }

    PhysicalClickSequence next{fingers, 1, pressure};
    if (m_sequence && m_sequence->fingers == fingers && m_lastClickTime
        && timestamp - *m_lastClickTime <= maximumInterval) {
        next.clicks = std::min(m_sequence->clicks + 1, 3);
        // An absent pressure never equals a stage, so a mixed sequence stays mixed.
        next.pressure = m_sequence->pressure == pressure ? m_sequence->pressure : std::nullopt;
    }
    m_sequence = next;
    m_lastClickTime = timestamp;
    return m_sequence;
}

std::optional<PhysicalClickSequence> PhysicalClickRecognizer::finalize(const PhysicalClickSequence& expected)
{
    if (m_sequence != expected)
        return std::nullopt;
    reset();
    return expected;
}

void PhysicalClickRecognizer::reset()
{
    m_sequence.reset();
    m_lastClickTime.reset();
}

} // namespace korvanta
