#include "app/gesture_dispatch.h"

#include "engine/gesture_test_session.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"
#include "model/shell_command_settings.h"
#include "platform/defaults/user_defaults.h"

#include "gesture_action_builders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace korvanta {
namespace {

struct Ran {
    QString value; // tells the rules' actions apart
    int steps = 0;
    bool showsCue = false;
    std::optional<QString> message;
};

struct Tap {
    int fingers;
    GestureKind gesture;
};
struct Slide {
    int fingers;
    EdgeSlideSide side;
    int steps;
};
struct Draw {
    AnchorCorner corner;
    DrawPattern pattern;
};
using Gesture = std::variant<Tap, Slide, Draw>;

GestureRule rule(const char* name, GestureKind gesture, std::optional<std::int64_t> fingers,
                 GestureAction action = actionOf(ActionKind::openURL, QStringLiteral("https://example.org/")))
{
    GestureRule made;
    made.name = QString::fromUtf8(name);
    made.isEnabled = true;
    made.gesture = gesture;
    made.fingerCount = fingers;
    made.action = std::move(action);
    // The action's value names the rule that ran.
    made.action.value = made.name;
    return made;
}

GestureRule disabled(GestureRule made)
{
    made.isEnabled = false;
    return made;
}

GestureRule volume(const char* name, std::int64_t fingers, std::optional<EdgeSlideSide> side)
{
    GestureRule made = rule(name, GestureKind::edgeSlide, fingers, actionOf(ActionKind::adjustVolume));
    made.edgeSlideSide = side;
    return made;
}

GestureRule corner(const char* name, std::optional<AnchorCorner> anchor, std::optional<DrawPattern> pattern)
{
    GestureRule made = rule(name, GestureKind::anchorDraw, std::nullopt);
    made.anchorCorner = anchor;
    made.drawPattern = pattern;
    return made;
}

GestureRule shell(const char* name, GestureKind gesture, std::int64_t fingers)
{
    GestureAction action = actionOf(ActionKind::shellCommand);
    action.shellCommandAcknowledged = true;
    return rule(name, gesture, fingers, action);
}

class GestureDispatchTest : public testing::Test {
protected:
    struct Fixture {
        QTemporaryDir directory;
        UserDefaults defaults{QStringLiteral("dispatch"), directory.path()};
        std::unique_ptr<RuleStore> store = std::make_unique<RuleStore>(defaults);
        std::unique_ptr<GestureTestSession> session = std::make_unique<GestureTestSession>();
        std::vector<Ran> ran;
        GestureDispatch dispatch{session.get(), store.get(), defaults,
                                 [this](const GestureAction& action, int steps, bool showsCue,
                                        const std::optional<QString>& message) {
                                     ran.push_back({action.value, steps, showsCue, message});
                                 }};

        void play(const Gesture& gesture)
        {
            std::visit(
                [this](const auto& g) {
                    using G = std::decay_t<decltype(g)>;
                    if constexpr (std::is_same_v<G, Tap>)
                        dispatch.dispatchTap(g.fingers, g.gesture);
                    else if constexpr (std::is_same_v<G, Slide>)
                        dispatch.dispatchEdgeSlide(g.fingers, g.side, g.steps);
                    else
                        dispatch.dispatchAnchorDraw(g.corner, g.pattern);
                },
                gesture);
        }
    };
};

TEST_F(GestureDispatchTest, TheFirstRuleThatTakesTheGestureRunsAndNoOther)
{
    using G = GestureKind;
    struct Row {
        const char* name;
        QList<GestureRule> rules;
        Gesture gesture;
        std::optional<const char*> runs; // the rule whose action runs, if any
        int steps = 0;
        bool shellCommandsOn = false;
        bool testSheetOpen = false;
    };
    const Row rows[] = {
        {"the earlier of two rules for the same tap",
         {rule("first", G::doubleTap, 2), rule("second", G::doubleTap, 2)}, Tap{2, G::doubleTap}, "first"},
        {"a disabled rule lets the later one run",
         {disabled(rule("first", G::doubleTap, 2)), rule("second", G::doubleTap, 2)}, Tap{2, G::doubleTap}, "second"},
        {"another finger count runs nothing",
         {rule("two", G::doubleTap, 2), rule("none", G::doubleTap, std::nullopt)}, Tap{3, G::doubleTap}, std::nullopt},
        {"an unconfigured action is passed over",
         {rule("empty", G::singleTap, 3, actionOf(ActionKind::unconfigured)), rule("next", G::singleTap, 3)},
         Tap{3, G::singleTap}, "next"},
        {"a click of any pressure takes a Force Click",
         {rule("any", G::singleClick, 2)}, Tap{2, G::singleForceClick}, "any"},
        {"a Force Click rule does not take a click of any pressure",
         {rule("force", G::singleForceClick, 2)}, Tap{2, G::singleClick}, std::nullopt},
        {"a double click of any pressure does not take a single soft click",
         {rule("any", G::doubleClick, 2)}, Tap{2, G::singleSoftClick}, std::nullopt},
        {"a tip-tap runs whatever its finger count",
         {rule("tip", G::tipTapLeft, std::nullopt)}, Tap{4, G::tipTapLeft}, "tip"},
        {"a tip-tap to the other side runs nothing",
         {rule("tip", G::tipTapLeft, std::nullopt)}, Tap{2, G::tipTapRight}, std::nullopt},
        {"a shell command while they are off falls through to the next rule",
         {shell("shell", G::singleTap, 3), rule("next", G::singleTap, 3)}, Tap{3, G::singleTap}, "next"},
        {"a shell command runs while they are on",
         {shell("shell", G::singleTap, 3), rule("next", G::singleTap, 3)}, Tap{3, G::singleTap}, "shell", 0, true},
        {"the open test sheet swallows a matching tap",
         {rule("tap", G::singleTap, 3)}, Tap{3, G::singleTap}, std::nullopt, 0, false, true},
        {"an edge slide reaches a volume rule of either side and passes its steps",
         {volume("either", 2, std::nullopt)}, Slide{2, EdgeSlideSide::right, -2}, "either", -2},
        {"an edge slide reaches a rule for both sides",
         {volume("left", 2, EdgeSlideSide::left), volume("both", 2, EdgeSlideSide::both)},
         Slide{2, EdgeSlideSide::right, 3}, "both", 3},
        {"an edge slide never runs a rule whose action is not the volume",
         {rule("url", G::edgeSlide, 2)}, Slide{2, EdgeSlideSide::left, 1}, std::nullopt},
        {"an edge slide needs the rule's finger count",
         {volume("three", 3, std::nullopt), volume("none", 0, std::nullopt)}, Slide{2, EdgeSlideSide::left, 1},
         std::nullopt},
        {"the open test sheet swallows an edge slide",
         {volume("either", 2, std::nullopt)}, Slide{2, EdgeSlideSide::left, 1}, std::nullopt, 0, false, true},
        {"a corner draw runs the rule of its corner and pattern",
         {corner("other corner", AnchorCorner::topLeft, DrawPattern::lShape),
          corner("other pattern", AnchorCorner::bottomRight, DrawPattern::vShape),
          corner("no pattern", AnchorCorner::bottomRight, std::nullopt),
          corner("match", AnchorCorner::bottomRight, DrawPattern::lShape)},
         Draw{AnchorCorner::bottomRight, DrawPattern::lShape}, "match"},
        {"a corner rule with no pattern never runs",
         {corner("no pattern", AnchorCorner::bottomRight, std::nullopt)},
         Draw{AnchorCorner::bottomRight, DrawPattern::zigzag}, std::nullopt},
        {"a tap never runs a corner rule",
         {corner("match", AnchorCorner::bottomRight, DrawPattern::lShape)}, Tap{3, G::singleTap}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture fixture;
        fixture.defaults.setBool(QString::fromLatin1(ShellCommandSettings::enabledKey.data()), row.shellCommandsOn);
        fixture.store->setRules(row.rules);
        if (row.testSheetOpen)
            fixture.session->begin();
        fixture.play(row.gesture);
        if (!row.runs) {
            EXPECT_TRUE(fixture.ran.empty()) << "ran " << fixture.ran.front().value.toStdString();
            continue;
        }
        ASSERT_EQ(fixture.ran.size(), 1u);
        EXPECT_EQ(fixture.ran.front().value, QString::fromUtf8(*row.runs));
        EXPECT_EQ(fixture.ran.front().steps, row.steps);
    }
}

TEST_F(GestureDispatchTest, TheRulesCueSettingsTravelWithItsAction)
{
    Fixture fixture;
    GestureRule quiet = rule("quiet", GestureKind::singleTap, 3);
    quiet.showsActionCue = false;
    quiet.action.customCueLabel = QStringLiteral("  Paste  ");
    fixture.store->setRules({quiet});
    fixture.play(Tap{3, GestureKind::singleTap});
    ASSERT_EQ(fixture.ran.size(), 1u);
    EXPECT_FALSE(fixture.ran.front().showsCue);
    EXPECT_EQ(fixture.ran.front().message, QStringLiteral("Paste"));
}

TEST_F(GestureDispatchTest, AnEditAppliesToTheVeryNextGesture)
{
    Fixture fixture;
    fixture.store->setRules({rule("before", GestureKind::singleTap, 3)});
    fixture.play(Tap{3, GestureKind::singleTap});
    fixture.store->setRules({rule("after", GestureKind::singleTap, 3)});
    fixture.play(Tap{3, GestureKind::singleTap});
    ASSERT_EQ(fixture.ran.size(), 2u);
    EXPECT_EQ(fixture.ran[1].value, QStringLiteral("after"));
}

TEST_F(GestureDispatchTest, AnActionThatChangesTheRulesStillHasItsOwnAction)
{
    QTemporaryDir directory;
    UserDefaults defaults{QStringLiteral("dispatch"), directory.path()};
    RuleStore store(defaults);
    store.setRules({rule("disable all", GestureKind::singleTap, 3, actionOf(ActionKind::disableAllRules)),
                    rule("later", GestureKind::singleTap, 3)});
    std::vector<QString> ran;
    GestureDispatch dispatch(nullptr, &store, defaults,
                             [&](const GestureAction& action, int, bool, const std::optional<QString>&) {
                                 // Disabling every rule replaces the list the action came from.
                                 store.disableAllRules();
                                 ran.push_back(action.value);
                             });
    dispatch.dispatchTap(3, GestureKind::singleTap);
    EXPECT_EQ(ran, std::vector<QString>{QStringLiteral("disable all")});
    EXPECT_FALSE(store.rules().front().isEnabled);
}

TEST_F(GestureDispatchTest, NothingRunsOnceTheStoreIsGoneAndAGoneSessionSwallowsNothing)
{
    Fixture fixture;
    fixture.store->setRules({rule("tap", GestureKind::singleTap, 3), volume("slide", 2, std::nullopt),
                             corner("draw", AnchorCorner::topLeft, DrawPattern::lineUp)});
    fixture.session.reset();
    fixture.play(Tap{3, GestureKind::singleTap});
    ASSERT_EQ(fixture.ran.size(), 1u) << "a session that is gone counts as inactive";

    fixture.store.reset();
    fixture.play(Tap{3, GestureKind::singleTap});
    fixture.play(Slide{2, EdgeSlideSide::left, 1});
    fixture.play(Draw{AnchorCorner::topLeft, DrawPattern::lineUp});
    EXPECT_EQ(fixture.ran.size(), 1u);
}

} // namespace
} // namespace korvanta
