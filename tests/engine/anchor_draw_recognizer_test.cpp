#include "engine/anchor_draw_recognizer.h"

#include "strokes.h"
#include "touch_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanta {
namespace {

using Step = Expect<AnchorDrawEvent>;

// Finger `id` lands on the first point of `path` at `from`, moves through the
// rest in even frames, and lifts at `to` with `result`.
std::vector<Step> draw(std::int32_t id, const std::vector<Point>& path, double from, double to,
                       std::optional<AnchorDrawEvent> result)
{
    std::vector<Step> steps;
    const double frameTime = (to - from) / static_cast<double>(path.size());
    steps.push_back({at(from, {down(id, path.front().x, path.front().y)})});
    for (std::size_t i = 1; i < path.size(); ++i)
        steps.push_back({at(from + frameTime * static_cast<double>(i), {move(id, path[i].x, path[i].y)})});
    steps.push_back({at(to, {up(id)}), result});
    return steps;
}

std::vector<Step> rest(std::int32_t id, double x, double y, double t) { return {{at(t, {down(id, x, y)})}}; }

// `steps` with the anchor (finger 1) also moved to `to` in the frame at `index`.
std::vector<Step> anchorMovedAt(std::vector<Step> steps, std::size_t index, Point to)
{
    steps[index].frame.changes.push_back(move(1, to.x, to.y));
    return steps;
}

const std::vector<Point> upStroke = polyline({{0.5, 0.5}, {0.5, 0.8}});
const std::vector<Point> shortStroke = polyline({{0.5, 0.5}, {0.5, 0.6}});
constexpr AnchorDrawEvent topLeftLineUp{AnchorCorner::topLeft, DrawPattern::lineUp};

TEST(AnchorDrawRecognizer, RecognisesCornerDrawingsFrameByFrame)
{
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"an anchor top left and a line drawn up",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.2, 0.6, topLeftLineUp)})},
        {"each corner is its own",
         concat({rest(1, 0.9, 0.9, 0), draw(2, upStroke, 0.2, 0.6, AnchorDrawEvent{AnchorCorner::topRight, DrawPattern::lineUp})})},
        {"bottom left",
         concat({rest(1, 0.1, 0.1, 0), draw(2, upStroke, 0.2, 0.6, AnchorDrawEvent{AnchorCorner::bottomLeft, DrawPattern::lineUp})})},
        {"bottom right",
         concat({rest(1, 0.9, 0.1, 0), draw(2, upStroke, 0.2, 0.6, AnchorDrawEvent{AnchorCorner::bottomRight, DrawPattern::lineUp})})},
        {"a drawing finger landing after exactly 0.18 s",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.18, 0.6, topLeftLineUp)})},
        {"a drawing finger landing at 0.17 s is refused, and no drawing follows",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.17, 0.6, std::nullopt)})},
        {"a drawing finger landing 0.07 from the anchor is refused",
         concat({rest(1, 0.1, 0.9, 0), draw(2, polyline({{0.17, 0.9}, {0.17, 0.6}}), 0.2, 0.6, std::nullopt)})},
        {"a drawing finger landing exactly 0.08 from the anchor draws",
         concat({rest(1, 0.02, 0.9, 0),
                 draw(2, polyline({{0.1, 0.9}, {0.1, 0.6}}), 0.2, 0.6,
                      AnchorDrawEvent{AnchorCorner::topLeft, DrawPattern::lineDown})})},
        {"after a refusal the anchor rests anew once alone",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.1, 0.15, std::nullopt),
                 draw(3, upStroke, 0.25, 0.5, std::nullopt), {{at(0.6)}},
                 draw(4, upStroke, 0.75, 1.0, topLeftLineUp)})},
        {"a finger outside the corner square is no anchor",
         concat({rest(1, 0.25, 0.9, 0), draw(2, upStroke, 0.2, 0.6, std::nullopt)})},
        {"a finger on the corner square's edge is an anchor",
         concat({rest(1, 0.2, 0.8, 0), draw(2, upStroke, 0.2, 0.6, topLeftLineUp)})},
        {"on the top right square's edge",
         concat({rest(1, 0.8, 0.8, 0), draw(2, upStroke, 0.2, 0.6, AnchorDrawEvent{AnchorCorner::topRight, DrawPattern::lineUp})})},
        {"on the bottom left square's edge",
         concat({rest(1, 0.2, 0.2, 0), draw(2, upStroke, 0.2, 0.6, AnchorDrawEvent{AnchorCorner::bottomLeft, DrawPattern::lineUp})})},
        {"on the bottom right square's edge",
         concat({rest(1, 0.8, 0.2, 0), draw(2, upStroke, 0.2, 0.6, AnchorDrawEvent{AnchorCorner::bottomRight, DrawPattern::lineUp})})},
        {"an anchor exactly 0.04 from its resting point still rests, draws and reports",
         concat({rest(1, 0.1, 0, 0), {{at(0.1, {move(1, 0.1, 0.04)})}},
                 draw(2, upStroke, 0.2, 0.6, AnchorDrawEvent{AnchorCorner::bottomLeft, DrawPattern::lineUp})})},
        {"an anchor creeping 0.045 from its resting point in small steps spoils the drawing",
         concat({rest(1, 0.1, 0.9, 0),
                 anchorMovedAt(anchorMovedAt(anchorMovedAt(anchorMovedAt(draw(2, upStroke, 0.2, 0.6, std::nullopt),
                                                                         2, {0.1, 0.88}),
                                                           3, {0.1, 0.855}),
                                             4, {0.1, 0.88}),
                               5, {0.1, 0.9})})},
        {"an anchor moving away as the drawing finger lifts spoils the drawing",
         concat({rest(1, 0.1, 0.9, 0), anchorMovedAt(draw(2, upStroke, 0.2, 0.6, std::nullopt), 11, {0.1, 0.85})})},
        {"an anchor that has left its corner square by the lift gives nothing",
         concat({rest(1, 0.2, 0.8, 0), anchorMovedAt(draw(2, upStroke, 0.2, 0.6, std::nullopt), 5, {0.21, 0.8})})},
        {"an anchor sliding 0.05 during the drawing spoils it",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.2, 0.5, std::nullopt)})},
        {"an anchor sliding 0.03 and back during the drawing does not",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.2, 0.6, topLeftLineUp)})},
        {"a drawing of exactly 3 s counts",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.25, 3.25, topLeftLineUp)})},
        {"a drawing of 3.1 s gives nothing",
         concat({rest(1, 0.1, 0.9, 0), draw(2, upStroke, 0.2, 3.3, std::nullopt)})},
        {"a path the classifier rejects gives nothing, and the anchor may draw again at once",
         concat({rest(1, 0.1, 0.9, 0), draw(2, shortStroke, 0.2, 0.4, std::nullopt),
                 draw(3, upStroke, 0.45, 0.7, topLeftLineUp)})},
        {"a third finger discards everything",
         concat({rest(1, 0.1, 0.9, 0), {{at(0.2, {down(2, 0.5, 0.5)})}, {at(0.3, {down(3, 0.7, 0.5)})},
                                        {at(0.35, {up(3)})}, {at(0.4, {move(2, 0.5, 0.8)})}, {at(0.5, {up(2)})}}})},
        {"the anchor lifting first hands over to a drawing finger in a corner",
         concat({rest(1, 0.1, 0.9, 0), {{at(0.2, {down(2, 0.9, 0.5)})}, {at(0.3, {move(2, 0.9, 0.1)})}, {at(0.4, {up(1)})}},
                 draw(3, upStroke, 0.6, 0.9, AnchorDrawEvent{AnchorCorner::bottomRight, DrawPattern::lineUp})})},
        {"the anchor lifting first leaves nothing when the other finger is in no corner",
         concat({rest(1, 0.1, 0.9, 0), {{at(0.2, {down(2, 0.5, 0.5)})}, {at(0.3, {move(2, 0.5, 0.7)})}, {at(0.4, {up(1)})}},
                 draw(3, upStroke, 0.8, 1.0, std::nullopt)})},
        {"an anchor that re-rests within its corner must rest again",
         concat({rest(1, 0.1, 0.9, 0), {{at(0.1, {move(1, 0.15, 0.9)})}}, draw(2, upStroke, 0.2, 0.6, std::nullopt)})},
        {"an anchor that drifts out of its corner is dropped",
         concat({rest(1, 0.15, 0.85, 0), {{at(0.1, {move(1, 0.25, 0.85)})}, {at(0.15, {move(1, 0.15, 0.85)})}},
                 draw(2, upStroke, 0.3, 0.6, std::nullopt)})},
    };
    // The sliding rows move the anchor while the stroke is drawn.
    const auto withAnchorMoves = [](std::vector<Step> steps, double dy, bool back) {
        const std::size_t middle = steps.size() / 2;
        steps[middle].frame.changes.push_back(move(1, 0.1, 0.9 - dy));
        if (back)
            steps[middle + 1].frame.changes.push_back(move(1, 0.1, 0.9));
        return steps;
    };
    for (const Row& original : rows) {
        Row row = original;
        if (row.name == "an anchor sliding 0.05 during the drawing spoils it")
            row.steps = withAnchorMoves(row.steps, 0.05, true);
        if (row.name == "an anchor sliding 0.03 and back during the drawing does not")
            row.steps = withAnchorMoves(row.steps, 0.03, true);
        SCOPED_TRACE(row.name);
        AnchorDrawRecognizer recognizer;
        TouchScript script;
        playSteps(recognizer, script, row.steps);
    }
}

TEST(AnchorDrawRecognizer, ARepeatedIdentifierIsOneFinger)
{
    // The finger that lands in the first frame lands twice; both copies move and lift together.
    const auto repeatingTheFirstFinger = [](std::vector<Step> steps) {
        steps.front().frame.changes.push_back(steps.front().frame.changes.front());
        return steps;
    };
    struct Row {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"the anchor repeated keeps resting in its corner",
         concat({rest(1, 0.1, 0.9, 0), {{at(0.1, {down(1, 0.1, 0.9)})}}, draw(2, upStroke, 0.2, 0.6, topLeftLineUp)})},
        {"the drawing finger repeated all along still draws",
         concat({rest(1, 0.1, 0.9, 0), repeatingTheFirstFinger(draw(2, upStroke, 0.2, 0.6, topLeftLineUp))})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnchorDrawRecognizer recognizer;
        TouchScript script;
        playSteps(recognizer, script, row.steps);
    }
}

TEST(AnchorDrawRecognizer, ResetForgetsTheAnchor)
{
    AnchorDrawRecognizer recognizer;
    TouchScript script;
    const auto play = [&](const std::vector<Step>& steps) { playSteps(recognizer, script, steps); };
    play(rest(1, 0.1, 0.9, 0));
    play({{at(0.2)}});
    recognizer.reset();
    // The resting finger, still down, must rest again before a drawing counts.
    play(draw(2, upStroke, 0.3, 0.6, std::nullopt));
    play({{at(0.7)}});
    play(draw(3, upStroke, 0.9, 1.2, topLeftLineUp));
}

} // namespace
} // namespace korvanta
