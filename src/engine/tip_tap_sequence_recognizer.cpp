#include "engine/tip_tap_sequence_recognizer.h"

#include <algorithm>

namespace korvanta {

TipTapSequenceRecognizer::TipTapSequenceRecognizer(double maximumInterval) : maximumInterval(maximumInterval) { }

TipTapSequence TipTapSequenceRecognizer::process(const TipTapEvent& event, double timestamp)
{
    int taps = 1;
    if (m_sequence && m_sequence->anchorID == event.anchorID && m_sequence->direction == event.direction
        && m_lastTapTime && timestamp - *m_lastTapTime <= maximumInterval)
        taps = std::min(m_sequence->taps + 1, 3);
    m_sequence = TipTapSequence{event.anchorID, event.direction, taps};
    m_lastTapTime = timestamp;
    return *m_sequence;
}

std::optional<TipTapSequence> TipTapSequenceRecognizer::finalize(const TipTapSequence& expected)
{
    if (m_sequence != expected)
        return std::nullopt;
    reset();
    return expected;
}

void TipTapSequenceRecognizer::reset()
{
    m_sequence.reset();
    m_lastTapTime.reset();
}

} // namespace korvanta
