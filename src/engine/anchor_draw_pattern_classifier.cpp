#include "engine/anchor_draw_pattern_classifier.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvanta::AnchorDrawPatternClassifier {

namespace {

// Points closer than this to the last one kept are jitter.
constexpr double thinningDistance = 0.006;

struct Vector {
    double dx = 0;
    double dy = 0;
};

Vector operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

double length(Vector v) { return std::sqrt(v.dx * v.dx + v.dy * v.dy); }

double cosine(Vector v, Vector expected)
{
    const double lengths = length(v) * length(expected);
    if (!(lengths > 0))
        return -1;
    return (v.dx * expected.dx + v.dy * expected.dy) / lengths;
}

double pathLength(std::span<const Point> path)
{
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += distance(path[i - 1], path[i]);
    return total;
}

// Positive for a counter-clockwise path.
double signedArea(std::span<const Point> path)
{
    if (path.empty())
        return 0;
    double sum = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        sum += path[i - 1].x * path[i].y - path[i].x * path[i - 1].y;
    const Point last = path.back();
    const Point first = path.front();
    if (last != first)
        sum += last.x * first.y - first.x * last.y;
    return sum / 2;
}

// A path bent once, at some point k, into two nearly straight legs.
bool matchesTwoStroke(std::span<const Point> path, Vector expectedFirst, Vector expectedSecond,
                      double minimumSimilarity)
{
    const std::size_t n = path.size();
    if (n < 5)
        return false;
    const std::size_t last = std::min(3 * n / 4, n - 2);
    for (std::size_t k = n / 4; k <= last; ++k) {
        const Vector first = path[k] - path[0];
        const Vector second = path[n - 1] - path[k];
        if (length(first) < 0.075 || length(second) < 0.075)
            continue;
        if (length(first) / pathLength(path.first(k + 1)) < 0.78
            || length(second) / pathLength(path.subspan(k)) < 0.78)
            continue;
        if (cosine(first, expectedFirst) >= minimumSimilarity && cosine(second, expectedSecond) >= minimumSimilarity)
            return true;
    }
    return false;
}

// A path bent twice, at points i and j; the legs need not be straight.
bool matchesThreeStroke(std::span<const Point> path, const std::array<Vector, 3>& expected)
{
    constexpr double minimumChord = 0.055;
    constexpr double minimumSimilarity = 0.68;
    const std::size_t n = path.size();
    if (n < 5)
        return false;
    const std::size_t firstI = n == 5 ? 1 : n / 6;
    const std::size_t lastI = n == 5 ? 2 : n / 2;
    const std::size_t span = n == 5 ? 2 : n / 2;
    for (std::size_t i = firstI; i <= lastI; ++i) {
        const std::size_t lastJ = std::min(i + span, n - 2);
        for (std::size_t j = i + 1; j <= lastJ; ++j) {
            const std::array<Vector, 3> chords{path[i] - path[0], path[j] - path[i], path[n - 1] - path[j]};
            bool fits = true;
            for (std::size_t leg = 0; leg < 3 && fits; ++leg)
                fits = length(chords[leg]) >= minimumChord && cosine(chords[leg], expected[leg]) >= minimumSimilarity;
            if (fits)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<DrawPattern> classify(std::span<const Point> path, std::vector<Point>& thinned)
{
    thinned.clear();
    for (const Point& point : path) {
        if (thinned.empty() || distance(thinned.back(), point) >= thinningDistance)
            thinned.push_back(point);
    }
    const std::span<const Point> p(thinned);
    const std::size_t n = p.size();
    if (n < 2)
        return std::nullopt;

    const double totalLength = pathLength(p);
    if (totalLength < minimumPathLength)
        return std::nullopt;

    const Vector chord = p.back() - p.front();
    const double chordLength = length(chord);
    const auto [minX, maxX] = std::minmax_element(p.begin(), p.end(), [](Point a, Point b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(p.begin(), p.end(), [](Point a, Point b) { return a.y < b.y; });
    const double width = maxX->x - minX->x;
    const double height = maxY->y - minY->y;
    const double small = std::min(width, height);
    const double large = std::max(width, height);

    if (n >= 8 && small >= 0.11 && large * 2.2 <= totalLength && large / small <= 1.9 && chordLength <= small * 0.65)
        return signedArea(p) < 0 ? DrawPattern::circleClockwise : DrawPattern::circleCounterclockwise;

    if (chordLength >= 0.13 && chordLength / totalLength >= 0.84) {
        if (std::abs(chord.dx) * 1.35 < std::abs(chord.dy))
            return chord.dy > 0 ? DrawPattern::lineUp : DrawPattern::lineDown;
        if (std::abs(chord.dy) * 1.35 < std::abs(chord.dx))
            return chord.dx > 0 ? DrawPattern::lineRight : DrawPattern::lineLeft;
    }

    if (matchesTwoStroke(p, {0, -1}, {1, 0}, 0.86))
        return DrawPattern::lShape;
    if (matchesTwoStroke(p, {1, -1}, {1, 1}, 0.72))
        return DrawPattern::vShape;
    if (matchesThreeStroke(p, {{{1, -1}, {1, 1}, {1, -1}}}) || matchesThreeStroke(p, {{{1, 1}, {1, -1}, {1, 1}}}))
        return DrawPattern::zigzag;
    return std::nullopt;
}

} // namespace korvanta::AnchorDrawPatternClassifier
