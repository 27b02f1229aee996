#include "engine/edge_slide_recognizer.h"

#include <algorithm>
#include <cmath>

namespace korvanta {

namespace {

double averageY(std::span<const TouchSample> samples)
{
    double sum = 0;
    for (const TouchSample& sample : samples)
        sum += sample.position.y;
    return sum / static_cast<double>(samples.size());
}

bool contains(std::span<const TouchSample> samples, std::int32_t id)
{
    return std::any_of(samples.begin(), samples.end(), [&](const TouchSample& s) { return s.id == id; });
}

} // namespace

EdgeSlideRecognizer::EdgeSlideRecognizer(double edgeInset, double continuationInset, double stepDistance)
    : edgeInset(edgeInset), continuationInset(continuationInset), stepDistance(stepDistance)
{
}

std::optional<EdgeSlideEvent> EdgeSlideRecognizer::process(const DistinctTouchSamples& samples)
{
    const std::size_t count = samples.size();
    if (count == 0) {
        reset();
        return std::nullopt;
    }

    if (!m_edge) {
        if (count < 2 || count > 5)
            return std::nullopt;
        const auto allAt = [&](auto predicate) { return std::all_of(samples.begin(), samples.end(), predicate); };
        if (allAt([&](const TouchSample& s) { return s.position.x <= edgeInset; }))
            m_edge = EdgeSlideSide::left;
        else if (allAt([&](const TouchSample& s) { return s.position.x >= 1 - edgeInset; }))
            m_edge = EdgeSlideSide::right;
        else
            return std::nullopt;
        m_fingerIDs.clear();
        for (const TouchSample& sample : samples)
            m_fingerIDs.push_back(sample.id);
        m_lastAverageY = averageY(samples);
        m_accumulatedMovement = 0;
        return std::nullopt;
    }

    // A finger added, lifted or replaced ends the slide; the next frame may start another.
    if (!tracksExactly(samples) || leavesBand(samples)) {
        reset();
        return std::nullopt;
    }

    const double mean = averageY(samples);
    m_accumulatedMovement += mean - *m_lastAverageY;
    m_lastAverageY = mean;
    const double wholeSteps = std::trunc(m_accumulatedMovement / stepDistance);
    if (!std::isfinite(wholeSteps)) {
        // A finger without a finite height: nothing can be measured from it.
        reset();
        return std::nullopt;
    }
    if (wholeSteps == 0)
        return std::nullopt;
    const int bound = maximumStepsPerFrame();
    int steps = 0;
    if (std::abs(wholeSteps) > bound) {
        // The excess is no movement of the hand, so none of it is carried on.
        steps = wholeSteps > 0 ? bound : -bound;
        m_accumulatedMovement = 0;
    } else {
        steps = static_cast<int>(wholeSteps);
        m_accumulatedMovement -= steps * stepDistance;
    }
    return EdgeSlideEvent{static_cast<int>(count), *m_edge, steps};
}

int EdgeSlideRecognizer::maximumStepsPerFrame() const
{
    return static_cast<int>(std::ceil(1.0 / stepDistance));
}

void EdgeSlideRecognizer::reset()
{
    m_edge.reset();
    m_fingerIDs.clear();
    m_lastAverageY.reset();
    m_accumulatedMovement = 0;
}

bool EdgeSlideRecognizer::tracksExactly(std::span<const TouchSample> samples) const
{
    if (samples.size() != m_fingerIDs.size())
        return false;
    const bool everySampleTracked = std::all_of(samples.begin(), samples.end(), [&](const TouchSample& s) {
        return std::find(m_fingerIDs.begin(), m_fingerIDs.end(), s.id) != m_fingerIDs.end();
    });
    const bool everyTrackedPresent = std::all_of(m_fingerIDs.begin(), m_fingerIDs.end(),
                                                 [&](std::int32_t id) { return contains(samples, id); });
    return everySampleTracked && everyTrackedPresent;
}

bool EdgeSlideRecognizer::leavesBand(std::span<const TouchSample> samples) const
{
    if (*m_edge == EdgeSlideSide::left)
        return std::any_of(samples.begin(), samples.end(),
                           [&](const TouchSample& s) { return s.position.x > continuationInset; });
    return std::any_of(samples.begin(), samples.end(),
                       [&](const TouchSample& s) { return s.position.x < 1 - continuationInset; });
}

} // namespace korvanta
