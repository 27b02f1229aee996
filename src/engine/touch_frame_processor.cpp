#include "engine/touch_frame_processor.h"

#include <cmath>

namespace korvanta {

namespace {

// A sample the device could not place is no finger.
bool hasFinitePosition(const TouchSample& sample)
{
    return std::isfinite(sample.position.x) && std::isfinite(sample.position.y);
}

} // namespace

FrameRecognition TouchFrameProcessor::process(std::span<const TouchSample> frame, double timestamp,
                                              double receivedAt)
{
    // What the palm filter and every recogniser rely on, whichever provider
    // the frame came from: each finger once, at a finite position.
    const DistinctTouchSamples samples(frame, hasFinitePosition);
    const std::lock_guard guard(m_lock);
    m_rawContactCount = static_cast<int>(samples.size());

    // Fingers that were down when the palm settings changed were judged by
    // the old settings; they count for nothing until all have lifted.
    if (m_suppressUntilRawLift) {
        if (samples.empty())
            m_suppressUntilRawLift = false;
        return FrameRecognition::empty();
    }

    const DistinctTouchSamples filtered = m_cornerPalmFilter.process(samples);
    m_activeFingerCount = static_cast<int>(filtered.size());
    if (m_activeFingerCount > 0) {
        m_lastContactFingerCount = m_activeFingerCount;
        m_lastContactReceivedAt = receivedAt;
    } else if (!samples.empty()) {
        m_lastContactFingerCount = 0;
        m_lastContactReceivedAt = 0;
    }

    // The fingers of a physical click make no tap, slide or drawing, however
    // they move before they lift; palms count towards that lift.
    if (m_suppressTapUntilLift) {
        if (samples.empty()) {
            m_suppressTapUntilLift = false;
            resetGestureRecognizersForClick();
        }
        return FrameRecognition::empty();
    }

    FrameRecognition result;
    const auto tipTapEvent = m_tipTap.process(filtered, timestamp);
    result.generation = m_generation;
    result.anchorDraw = m_anchorDraw.process(filtered, timestamp);
    result.edgeSlide = m_edgeSlide.process(filtered);
    if (tipTapEvent)
        result.tipTapSequence = m_tipTapSequence.process(*tipTapEvent, timestamp);
    result.tapSequence = m_multiTap.process(filtered, timestamp);
    return result;
}

void TouchFrameProcessor::beginPhysicalClick(double receivedAt)
{
    const std::lock_guard guard(m_lock);
    const bool onlyPalmsDown = m_rawContactCount >= 1 && m_activeFingerCount == 0;
    if (m_suppressUntilRawLift || onlyPalmsDown) {
        m_pendingPhysicalClick.reset();
        return;
    }

    int fingers = m_activeFingerCount;
    if (fingers == 0) {
        if (!(receivedAt - m_lastContactReceivedAt <= clickFingerLookBack)) {
            m_pendingPhysicalClick.reset();
            return;
        }
        fingers = m_lastContactFingerCount;
    }

    if (fingers < 2 || fingers > 5) {
        // A one-finger click is an ordinary click, and breaks a click sequence.
        m_physicalClick.reset();
        m_pendingPhysicalClick.reset();
        // Fingers still down pressed the button, however few the frame held
        // at the press (older pads report a second finger a frame late): the
        // contact is no tap, slide or drawing.
        if (m_activeFingerCount > 0) {
            m_suppressTapUntilLift = true;
            resetGestureRecognizersForClick();
        }
        return;
    }

    // The generation stays: a tap or tip-tap sequence already waiting in the
    // service is dropped because the recogniser no longer holds it.
    m_pendingPhysicalClick = PendingPhysicalClick{fingers, false};
    m_suppressTapUntilLift = true;
    resetGestureRecognizersForClick();
}

void TouchFrameProcessor::registerPressureStage(int stage)
{
    if (stage < 2)
        return;
    const std::lock_guard guard(m_lock);
    if (m_pendingPhysicalClick)
        m_pendingPhysicalClick->reachedForceStage = true;
}

std::optional<TouchFrameProcessor::CompletedPhysicalClick> TouchFrameProcessor::completePhysicalClick(double timestamp)
{
    const std::lock_guard guard(m_lock);
    if (!m_pendingPhysicalClick)
        return std::nullopt;
    const PendingPhysicalClick click = *m_pendingPhysicalClick;
    m_pendingPhysicalClick.reset();
    const auto pressure = click.reachedForceStage ? PhysicalClickPressure::force : PhysicalClickPressure::soft;
    const auto sequence = m_physicalClick.process(click.fingers, pressure, timestamp);
    if (!sequence)
        return std::nullopt;
    return CompletedPhysicalClick{*sequence, m_generation};
}

std::optional<TapSequence> TouchFrameProcessor::finalize(const TapSequence& expected, std::uint64_t generation)
{
    const std::lock_guard guard(m_lock);
    if (generation != m_generation)
        return std::nullopt;
    return m_multiTap.finalize(expected);
}

std::optional<TipTapSequence> TouchFrameProcessor::finalizeTipTap(const TipTapSequence& expected,
                                                                  std::uint64_t generation)
{
    const std::lock_guard guard(m_lock);
    if (generation != m_generation)
        return std::nullopt;
    return m_tipTapSequence.finalize(expected);
}

std::optional<PhysicalClickSequence> TouchFrameProcessor::finalizePhysicalClick(const PhysicalClickSequence& expected,
                                                                                std::uint64_t generation)
{
    const std::lock_guard guard(m_lock);
    if (generation != m_generation)
        return std::nullopt;
    return m_physicalClick.finalize(expected);
}

bool TouchFrameProcessor::isCurrent(std::uint64_t generation) const
{
    const std::lock_guard guard(m_lock);
    return generation == m_generation;
}

double TouchFrameProcessor::maximumTapInterval() const
{
    const std::lock_guard guard(m_lock);
    return m_multiTap.maximumInterval;
}

double TouchFrameProcessor::maximumTipTapInterval() const
{
    const std::lock_guard guard(m_lock);
    return m_tipTapSequence.maximumInterval;
}

double TouchFrameProcessor::maximumClickInterval() const
{
    const std::lock_guard guard(m_lock);
    return m_physicalClick.maximumInterval;
}

void TouchFrameProcessor::setMaximumTapInterval(double seconds)
{
    const std::lock_guard guard(m_lock);
    m_multiTap.maximumInterval = seconds;
    m_tipTapSequence.maximumInterval = seconds;
}

void TouchFrameProcessor::setCornerPalmRejection(const CornerPalmRejectionSettings& settings)
{
    const std::lock_guard guard(m_lock);
    if (settings == m_cornerPalmFilter.settings)
        return;
    m_cornerPalmFilter.settings = settings;
    m_cornerPalmFilter.reset();
    resetRecognizers();
    m_suppressUntilRawLift = m_rawContactCount > 0;
}

void TouchFrameProcessor::reset()
{
    const std::lock_guard guard(m_lock);
    resetRecognizers();
    m_cornerPalmFilter.reset();
    m_rawContactCount = 0;
    m_suppressUntilRawLift = false;
}

void TouchFrameProcessor::resetRecognizers()
{
    ++m_generation; // unsigned: wraps to 0 after 2^64 - 1
    const double tapInterval = m_multiTap.maximumInterval;
    m_multiTap = MultiTapRecognizer{};
    m_multiTap.maximumInterval = tapInterval;
    m_anchorDraw = AnchorDrawRecognizer{};
    m_edgeSlide = EdgeSlideRecognizer{};
    m_tipTap = TipTapRecognizer{};
    m_physicalClick = PhysicalClickRecognizer{};
    m_tipTapSequence = TipTapSequenceRecognizer{tapInterval};
    m_activeFingerCount = 0;
    m_lastContactFingerCount = 0;
    m_lastContactReceivedAt = 0;
    m_suppressTapUntilLift = false;
    m_pendingPhysicalClick.reset();
}

void TouchFrameProcessor::resetGestureRecognizersForClick()
{
    m_multiTap.cancelCurrentContact();
    m_anchorDraw.reset();
    m_edgeSlide.reset();
    m_tipTap = TipTapRecognizer{};
    m_tipTapSequence.reset();
}

} // namespace korvanta
