#include "engine/anchor_draw_recognizer.h"

#include "engine/anchor_draw_pattern_classifier.h"

#include <algorithm>

namespace korvanta {

namespace {

// Room for a three-second drawing at the fastest frame rate of a touchpad.
constexpr std::size_t reservedPathPoints = 512;

} // namespace

AnchorDrawRecognizer::AnchorDrawRecognizer()
{
    m_path.reserve(reservedPathPoints);
    m_thinnedPath.reserve(reservedPathPoints);
}

AnchorDrawRecognizer::AnchorDrawRecognizer(double minimumAnchorDuration, double maximumDrawDuration,
                                           double cornerInset, double maximumAnchorMovement,
                                           double minimumFingerSeparation, double minimumSampleDistance)
    : AnchorDrawRecognizer()
{
    this->minimumAnchorDuration = minimumAnchorDuration;
    this->maximumDrawDuration = maximumDrawDuration;
    this->cornerInset = cornerInset;
    this->maximumAnchorMovement = maximumAnchorMovement;
    this->minimumFingerSeparation = minimumFingerSeparation;
    this->minimumSampleDistance = minimumSampleDistance;
}

std::optional<AnchorDrawEvent> AnchorDrawRecognizer::process(const DistinctTouchSamples& samples, double timestamp)
{
    switch (m_state) {
    case State::idle:
    case State::resting:
    case State::refused:
        processWhileWaiting(samples, timestamp);
        return std::nullopt;
    case State::drawing:
        return processWhileDrawing(samples, timestamp);
    }
    return std::nullopt;
}

void AnchorDrawRecognizer::reset()
{
    m_state = State::idle;
    m_path.clear();
}

// Bounds inclusive, tested in this order; y grows upwards.
std::optional<AnchorCorner> AnchorDrawRecognizer::cornerOf(Point p) const
{
    const double i = cornerInset;
    if (p.x <= i && p.y >= 1 - i)
        return AnchorCorner::topLeft;
    if (p.x >= 1 - i && p.y >= 1 - i)
        return AnchorCorner::topRight;
    if (p.x <= i && p.y <= i)
        return AnchorCorner::bottomLeft;
    if (p.x >= 1 - i && p.y <= i)
        return AnchorCorner::bottomRight;
    return std::nullopt;
}

void AnchorDrawRecognizer::trackAnchor(const TouchSample& sample, double timestamp, bool forceNew)
{
    if (m_state != State::idle && m_anchor.id == sample.id && !forceNew) {
        if (distance(m_anchor.stablePosition, sample.position) > maximumAnchorMovement) {
            const auto corner = cornerOf(sample.position);
            if (!corner) {
                m_state = State::idle;
                return;
            }
            m_anchor.corner = *corner;
            m_anchor.stablePosition = sample.position;
            m_anchor.stableSince = timestamp;
        }
        m_anchor.currentPosition = sample.position;
        m_state = State::resting;
        return;
    }
    if (const auto corner = cornerOf(sample.position)) {
        m_anchor = {sample.id, sample.position, sample.position, timestamp, *corner};
        m_state = State::resting;
    } else {
        m_state = State::idle;
    }
}

void AnchorDrawRecognizer::processWhileWaiting(std::span<const TouchSample> samples, double timestamp)
{
    if (samples.size() == 1) {
        // A refused second finger makes the remaining finger start a fresh rest.
        trackAnchor(samples.front(), timestamp, m_state == State::refused);
        return;
    }

    if (samples.size() != 2 || m_state == State::idle) {
        reset();
        return;
    }

    const TouchSample* other = firstSampleOtherThan(samples, m_anchor.id);
    if (!other) {
        reset();
        return;
    }

    if (m_state == State::refused || timestamp - m_anchor.stableSince < minimumAnchorDuration
        || distance(m_anchor.currentPosition, other->position) < minimumFingerSeparation) {
        m_state = State::refused;
        return;
    }

    m_drawingFinger = {other->id, timestamp, false};
    m_path.clear();
    m_path.push_back(other->position);
    m_state = State::drawing;
}

std::optional<AnchorDrawEvent> AnchorDrawRecognizer::processWhileDrawing(std::span<const TouchSample> samples,
                                                                        double timestamp)
{
    if (samples.size() == 2) {
        const TouchSample* anchor = sampleWithID(samples, m_anchor.id);
        const TouchSample* drawing = sampleWithID(samples, m_drawingFinger.id);
        if (!anchor || !drawing) {
            reset();
            return std::nullopt;
        }
        // Measured from the resting point, so a slow creep adds up.
        if (distance(anchor->position, m_anchor.stablePosition) > maximumAnchorMovement)
            m_drawingFinger.anchorMovedTooFar = true;
        if (distance(drawing->position, m_path.back()) >= minimumSampleDistance)
            m_path.push_back(drawing->position);
        m_anchor.currentPosition = anchor->position;
        return std::nullopt;
    }

    if (samples.size() != 1) {
        reset();
        return std::nullopt;
    }

    const TouchSample& sample = samples.front();
    if (sample.id != m_anchor.id) {
        // The anchor lifted and the drawing finger stayed: it may become the
        // new anchor, but nothing was drawn.
        m_state = State::idle;
        m_path.clear();
        trackAnchor(sample, timestamp, true);
        return std::nullopt;
    }

    m_anchor.currentPosition = sample.position;
    m_state = State::resting;
    const bool anchorStayed = distance(m_anchor.stablePosition, sample.position) <= maximumAnchorMovement
        && cornerOf(sample.position) == m_anchor.corner && !m_drawingFinger.anchorMovedTooFar;
    const bool drawnInTime = timestamp - m_drawingFinger.beganAt <= maximumDrawDuration;
    std::optional<AnchorDrawEvent> event;
    if (anchorStayed && drawnInTime) {
        if (const auto pattern = AnchorDrawPatternClassifier::classify(m_path, m_thinnedPath))
            event = AnchorDrawEvent{m_anchor.corner, *pattern};
    }
    m_path.clear();
    return event;
}

} // namespace korvanta
