#include "model/gesture_conflict_checker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace korvanta {
namespace {

using G = GestureKind;
using S = EdgeSlideSide;

struct RuleFields {
    G gesture;
    std::optional<std::int64_t> fingers = std::nullopt;
    bool enabled = true;
    std::optional<S> side = std::nullopt;
    std::optional<AnchorCorner> corner = std::nullopt;
    std::optional<DrawPattern> pattern = std::nullopt;
};

GestureRule makeRule(const RuleFields& spec)
{
    GestureRule rule;
    rule.gesture = spec.gesture;
    rule.fingerCount = spec.fingers;
    rule.isEnabled = spec.enabled;
    rule.edgeSlideSide = spec.side;
    rule.anchorCorner = spec.corner;
    rule.drawPattern = spec.pattern;
    return rule;
}

TEST(GestureConflictChecker, PairsOfRules)
{
    using C = AnchorCorner;
    using P = DrawPattern;
    struct Row {
        const char* name;
        RuleFields first;
        RuleFields second;
        bool conflict;
    };
    const Row rows[] = {
        {"same tap and count", {G::singleTap, 3}, {G::singleTap, 3}, true},
        {"different counts", {G::singleTap, 3}, {G::singleTap, 4}, false},
        {"counts apart by 32 bits", {G::singleTap, 3}, {G::singleTap, (std::int64_t{1} << 32) + 3}, false},
        {"both without count", {G::doubleTap}, {G::doubleTap}, true},
        {"absent count against a present one", {G::doubleTap}, {G::doubleTap, 2}, false},
        {"one disabled", {G::singleTap, 3}, {G::singleTap, 3, false}, false},
        {"both unconfigured", {G::unconfigured, 3}, {G::unconfigured, 3}, false},
        {"tap and click", {G::singleTap, 3}, {G::singleClick, 3}, false},
        {"any pressure then force", {G::tripleClick, 2}, {G::tripleForceClick, 2}, true},
        {"force then any pressure", {G::tripleForceClick, 2}, {G::tripleClick, 2}, true},
        {"any pressure and soft", {G::doubleClick, 4}, {G::doubleSoftClick, 4}, true},
        {"any pressure, other counts of fingers", {G::doubleClick, 4}, {G::doubleSoftClick, 3}, false},
        {"soft and force", {G::singleSoftClick, 2}, {G::singleForceClick, 2}, false},
        {"double and single clicks", {G::doubleClick, 2}, {G::singleClick, 2}, false},
        {"double and triple soft", {G::doubleClick, 2}, {G::tripleSoftClick, 2}, false},
        {"edge left and right", {G::edgeSlide, 2, true, S::left}, {G::edgeSlide, 2, true, S::right}, false},
        {"edge left and both", {G::edgeSlide, 2, true, S::left}, {G::edgeSlide, 2, true, S::both}, true},
        {"edge left and absent", {G::edgeSlide, 2, true, S::left}, {G::edgeSlide, 2}, true},
        {"edge right and right", {G::edgeSlide, 2, true, S::right}, {G::edgeSlide, 2, true, S::right}, true},
        {"edge other finger count", {G::edgeSlide, 2}, {G::edgeSlide, 3}, false},
        {"draw same corner and pattern", {G::anchorDraw, 2, true, {}, C::topLeft, P::zigzag},
         {G::anchorDraw, 5, true, {}, C::topLeft, P::zigzag}, true},
        {"draw other pattern", {G::anchorDraw, {}, true, {}, C::topLeft, P::zigzag},
         {G::anchorDraw, {}, true, {}, C::topLeft, P::lineUp}, false},
        {"draw other corner", {G::anchorDraw, {}, true, {}, C::topLeft, P::zigzag},
         {G::anchorDraw, {}, true, {}, C::bottomRight, P::zigzag}, false},
        {"draw absent pattern against a present one", {G::anchorDraw, {}, true, {}, C::topLeft, {}},
         {G::anchorDraw, {}, true, {}, C::topLeft, P::lineUp}, false},
        {"draw both absent", {G::anchorDraw}, {G::anchorDraw}, true},
        {"tip-taps whatever their fields", {G::tipTapLeft, 2, true, S::left}, {G::tipTapLeft, 4, true, S::right},
         true},
        {"tip-taps of other sides", {G::tipTapLeft}, {G::tipTapRight}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const GestureRule a = makeRule(row.first);
        const GestureRule b = makeRule(row.second);
        const QSet<QUuid> expected = row.conflict ? QSet<QUuid>{a.id, b.id} : QSet<QUuid>{};
        EXPECT_EQ(GestureConflictChecker::conflictingRuleIDs({a, b}), expected);
    }
}

TEST(GestureConflictChecker, EveryRuleOfEveryPair)
{
    const GestureRule a = makeRule({G::singleTap, 3});
    const GestureRule other = makeRule({G::tipTapRight});
    const GestureRule b = makeRule({G::singleTap, 3});
    const GestureRule off = makeRule({G::singleTap, 3, false});
    const GestureRule c = makeRule({G::singleTap, 3});
    EXPECT_EQ(GestureConflictChecker::conflictingRuleIDs({a, other, b, off, c}), (QSet<QUuid>{a.id, b.id, c.id}));
    EXPECT_TRUE(GestureConflictChecker::conflictingRuleIDs({}).isEmpty());
    EXPECT_TRUE(GestureConflictChecker::conflictingRuleIDs({a}).isEmpty());
}

} // namespace
} // namespace korvanta
