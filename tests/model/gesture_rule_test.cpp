#include "model/gesture_rule.h"

#include <gtest/gtest.h>

#include <QSet>

namespace korvanta {
namespace {

using G = GestureKind;

GestureAction middleClick()
{
    GestureAction action;
    action.kind = ActionKind::middleClick;
    return action;
}

GestureRule rule(G gesture, std::optional<int> fingers, GestureAction action = middleClick())
{
    GestureRule r;
    r.gesture = gesture;
    r.fingerCount = fingers;
    r.action = std::move(action);
    return r;
}

TEST(GestureRule, Defaults)
{
    const GestureRule a;
    const GestureRule b;
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(a.name.isEmpty());
    EXPECT_FALSE(a.isEnabled);
    EXPECT_FALSE(a.fingerCount);
    EXPECT_EQ(a.gesture, G::unconfigured);
    EXPECT_FALSE(a.edgeSlideSide);
    EXPECT_FALSE(a.anchorCorner);
    EXPECT_FALSE(a.drawPattern);
    EXPECT_EQ(a.action, GestureAction{});
    EXPECT_FALSE(a.showsActionCue);
    EXPECT_EQ(a.resolvedEdgeSlideSide(), EdgeSlideSide::both);
    EXPECT_TRUE(a.shouldShowActionCue());

    GestureRule hidden = a;
    hidden.showsActionCue = false;
    EXPECT_FALSE(hidden.shouldShowActionCue());
    EXPECT_NE(hidden, a);
    GestureRule left = a;
    left.edgeSlideSide = EdgeSlideSide::left;
    EXPECT_EQ(left.resolvedEdgeSlideSide(), EdgeSlideSide::left);
    const QSet<GestureRule> set{a, b, hidden, a};
    EXPECT_EQ(set.size(), 3);
}

TEST(GestureRule, Readiness)
{
    GestureRule cornerOnly = rule(G::anchorDraw, std::nullopt);
    cornerOnly.anchorCorner = AnchorCorner::topLeft;
    GestureRule cornerAndPattern = cornerOnly;
    cornerAndPattern.drawPattern = DrawPattern::zigzag;
    GestureAction shortcut;
    shortcut.kind = ActionKind::keyboardShortcut;
    shortcut.keyCode = 0;

    struct Row {
        const char* name;
        GestureRule rule;
        bool ready;
    };
    const Row rows[] = {
        {"unconfigured gesture", rule(G::unconfigured, 3), false},
        {"tap without fingers", rule(G::singleTap, std::nullopt), false},
        {"tap with fingers", rule(G::singleTap, 3), true},
        {"any finger count will do", rule(G::doubleClick, 12), true},
        {"edge slide without fingers", rule(G::edgeSlide, std::nullopt), false},
        {"edge slide with a shortcut", rule(G::edgeSlide, 2, shortcut), true},
        {"tip-tap needs no fingers", rule(G::tipTapRight, std::nullopt), true},
        {"corner draw without anything", rule(G::anchorDraw, std::nullopt), false},
        {"corner without pattern", cornerOnly, false},
        {"corner and pattern", cornerAndPattern, true},
        {"unconfigured action", rule(G::singleTap, 3, GestureAction{}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.rule.isReady(), row.ready);
    }
}

TEST(GestureRule, VisualCueMessage)
{
    struct Row {
        const char* name;
        QString ruleName;
        std::optional<QString> cue;
        std::optional<QString> message;
    };
    const Row rows[] = {
        {"cue text wins, trimmed", QStringLiteral("  "), QStringLiteral(" Word "), QStringLiteral("Word")},
        {"trimmed name without cue text", QStringLiteral("\tMy rule\n"), std::nullopt, QStringLiteral("My rule")},
        {"blank cue falls back to the name", QStringLiteral("Name"), QStringLiteral("\n"), QStringLiteral("Name")},
        {"both blank", QStringLiteral("  "), QStringLiteral(" \r\n"), std::nullopt},
        {"both absent", QString(), std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GestureRule r;
        r.name = row.ruleName;
        r.action.customCueLabel = row.cue;
        EXPECT_EQ(r.resolvedVisualCueMessage(), row.message);
    }
}

TEST(GestureRule, RecommendedDefaultIsBuiltOnce)
{
    const GestureRule& first = GestureRule::recommendedDefault();
    const GestureRule second = GestureRule::recommendedDefault();
    EXPECT_EQ(first.id, second.id);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first.id.isNull());
    EXPECT_EQ(first.name, QStringLiteral("Middle click"));
    EXPECT_TRUE(first.isEnabled);
    EXPECT_EQ(first.fingerCount, 3);
    EXPECT_EQ(first.gesture, G::singleTap);
    GestureAction expectedAction;
    expectedAction.kind = ActionKind::middleClick;
    EXPECT_EQ(first.action, expectedAction);
    EXPECT_FALSE(first.edgeSlideSide);
    EXPECT_FALSE(first.anchorCorner);
    EXPECT_FALSE(first.drawPattern);
    EXPECT_FALSE(first.showsActionCue);
    EXPECT_TRUE(first.isReady());
}

} // namespace
} // namespace korvanta
