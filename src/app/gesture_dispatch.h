#pragma once

#include "model/anchor_corner.h"
#include "model/draw_pattern.h"
#include "model/edge_slide_side.h"
#include "model/gesture_action.h"
#include "model/gesture_kind.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace korvanta {

class GestureTestSession;
struct GestureRule;
class MultitouchService;
class RuleStore;
class UserDefaults;

// Hands each recognised gesture to the first rule that takes it. The gesture
// test comes first and swallows the gesture while its sheet is open; then
// the rules are read afresh from the store, in list order, so an edit in the
// window applies to the very next gesture. At most one action runs per
// gesture. The test session and the store are held weakly: once one is gone
// it counts as inactive or empty. Main thread.
class GestureDispatch {
public:
    // How the chosen rule's action is run: the action, its signed step count,
    // whether the cue is shown and the cue's text.
    using ActionRunner = std::function<void(const GestureAction& action, int adjustmentSteps, bool showsActionCue,
                                            const std::optional<QString>& visualCueMessage)>;

    // `defaults` holds the shell-command switch and must outlive the dispatch.
    GestureDispatch(GestureTestSession* testSession, RuleStore* store, const UserDefaults& defaults,
                    ActionRunner runAction);

    // Installs the three callbacks on the service, taps first, then edge
    // slides, then corner draws. Each holds its own copy of the dispatch.
    void install(MultitouchService& service) const;

    // A tap, tip-tap or physical click with the number of fingers it was
    // reported with.
    void dispatchTap(int fingerCount, GestureKind gesture) const;
    // Reaches only volume rules for the same finger count and side.
    void dispatchEdgeSlide(int fingerCount, EdgeSlideSide side, int steps) const;
    void dispatchAnchorDraw(AnchorCorner corner, DrawPattern pattern) const;

private:
    // Enabled, with a configured action that the shell switch permits.
    bool isRunnable(const GestureRule& rule) const;
    // Runs the first rule of the list that `takes` accepts, if any.
    void runFirstRule(int adjustmentSteps, const std::function<bool(const GestureRule&)>& takes) const;

    QPointer<GestureTestSession> m_testSession;
    QPointer<RuleStore> m_store;
    const UserDefaults* m_defaults;
    ActionRunner m_runAction;
};

} // namespace korvanta
