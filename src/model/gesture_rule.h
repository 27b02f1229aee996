#pragma once

#include "model/anchor_corner.h"
#include "model/draw_pattern.h"
#include "model/edge_slide_side.h"
#include "model/gesture_action.h"
#include "model/gesture_kind.h"

#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace korvanta {

// One entry of the user's ordered rule list. Fields that the gesture kind
// does not use are kept as they are; every reader looks only at those its
// kind uses.
struct GestureRule {
    QUuid id = QUuid::createUuid();
    QString name;
    bool isEnabled = false;
    // For kinds that use one; the editor offers 2 to 5, nothing else limits
    // it, and a stored count of any 64-bit size reads back as it was.
    std::optional<std::int64_t> fingerCount;
    GestureKind gesture = GestureKind::unconfigured;
    // Absent means both edges.
    std::optional<EdgeSlideSide> edgeSlideSide;
    std::optional<AnchorCorner> anchorCorner;
    std::optional<DrawPattern> drawPattern;
    GestureAction action;
    // Absent means the cue is shown.
    std::optional<bool> showsActionCue;

    // Complete enough to be enabled. The action kind is not weighed against
    // the gesture: only the dispatch knows which actions a gesture can run.
    bool isReady() const;

    EdgeSlideSide resolvedEdgeSlideSide() const { return edgeSlideSide.value_or(EdgeSlideSide::both); }
    bool shouldShowActionCue() const { return showsActionCue.value_or(true); }

    // The cue text: the trimmed custom cue text, else the trimmed name;
    // absent when both are blank and the cue names the action itself.
    std::optional<QString> resolvedVisualCueMessage() const;

    // The rule list when nothing readable is stored, and what a stale binding
    // returns: a three-finger tap for a middle click. Built once per process,
    // so its id stays the same until the process ends.
    static const GestureRule& recommendedDefault();

    friend bool operator==(const GestureRule&, const GestureRule&) = default;
};

size_t qHash(const GestureRule& rule, size_t seed = 0) noexcept;

} // namespace korvanta

Q_DECLARE_METATYPE(korvanta::GestureRule)

template <>
struct std::hash<korvanta::GestureRule> {
    std::size_t operator()(const korvanta::GestureRule& rule) const noexcept { return korvanta::qHash(rule); }
};
