#include "engine/tip_tap_recognizer.h"

#include <algorithm>
#include <cmath>

namespace korvanta {

TipTapRecognizer::TipTapRecognizer(double minimumAnchorDuration, double maximumTapDuration,
                                   double minimumHorizontalSeparation, double maximumMovement,
                                   double maximumAnchorMovement)
    : minimumAnchorDuration(minimumAnchorDuration)
    , maximumTapDuration(maximumTapDuration)
    , minimumHorizontalSeparation(minimumHorizontalSeparation)
    , maximumMovement(maximumMovement)
    , maximumAnchorMovement(maximumAnchorMovement)
{
}

std::optional<TipTapEvent> TipTapRecognizer::process(const DistinctTouchSamples& samples, double timestamp)
{
    switch (m_state) {
    case State::idle:
    case State::resting:
    case State::refused:
        processWhileWaiting(samples, timestamp);
        return std::nullopt;
    case State::tapping:
        return processWhileTapping(samples, timestamp);
    }
    return std::nullopt;
}

void TipTapRecognizer::takeFreshAnchor(const TouchSample& sample, double timestamp)
{
    m_anchor = {sample.id, sample.position, sample.position, timestamp};
    m_state = State::resting;
}

void TipTapRecognizer::processWhileWaiting(std::span<const TouchSample> samples, double timestamp)
{
    if (samples.size() == 1) {
        const TouchSample& sample = samples.front();
        if (m_state == State::resting && m_anchor.id == sample.id) {
            if (distance(m_anchor.stablePosition, sample.position) > maximumAnchorMovement) {
                m_anchor.stablePosition = sample.position;
                m_anchor.stableSince = timestamp;
            }
            m_anchor.currentPosition = sample.position;
        } else {
            takeFreshAnchor(sample, timestamp);
        }
        return;
    }

    if (samples.size() != 2 || m_state == State::idle) {
        m_state = State::idle;
        return;
    }

    const TouchSample* other = firstSampleOtherThan(samples, m_anchor.id);
    if (!other) {
        m_state = State::idle;
        return;
    }

    const double offset = other->position.x - m_anchor.currentPosition.x;
    if (m_state == State::resting && timestamp - m_anchor.stableSince >= minimumAnchorDuration
        && std::abs(offset) >= minimumHorizontalSeparation) {
        m_tappingFinger = {other->id, other->position, timestamp,
                           offset >= 0 ? TipTapDirection::right : TipTapDirection::left, false, false};
        m_state = State::tapping;
    } else {
        m_state = State::refused;
    }
}

std::optional<TipTapEvent> TipTapRecognizer::processWhileTapping(std::span<const TouchSample> samples,
                                                                 double timestamp)
{
    if (samples.size() == 1) {
        const TouchSample& sample = samples.front();
        if (sample.id != m_anchor.id) {
            // The anchor lifted first: the finger left behind starts to rest.
            takeFreshAnchor(sample, timestamp);
            return std::nullopt;
        }
        const TappingFinger tap = m_tappingFinger;
        m_anchor.currentPosition = sample.position;
        m_state = State::resting;
        if (tap.movedTooFar || tap.anchorMovedTooFar || timestamp - tap.beganAt > maximumTapDuration)
            return std::nullopt;
        return TipTapEvent{m_anchor.id, tap.direction};
    }

    if (samples.size() != 2) {
        m_state = State::idle;
        return std::nullopt;
    }

    const TouchSample* anchor = sampleWithID(samples, m_anchor.id);
    const TouchSample* tapping = sampleWithID(samples, m_tappingFinger.id);
    if (!anchor || !tapping) {
        m_state = State::idle;
        return std::nullopt;
    }
    // Against the previous frame, so a slow drift of the resting finger does
    // not spoil the tap.
    if (distance(m_anchor.currentPosition, anchor->position) > maximumAnchorMovement)
        m_tappingFinger.anchorMovedTooFar = true;
    if (distance(m_tappingFinger.initialPosition, tapping->position) > maximumMovement)
        m_tappingFinger.movedTooFar = true;
    m_anchor.currentPosition = anchor->position;
    return std::nullopt;
}

} // namespace korvanta
