#include "ui/gesture_type_choice.h"
#include "ui/rule_edits.h"

#include "gesture_action_builders.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

GestureRule ruleOf(GestureKind kind, std::optional<std::int64_t> fingers = std::nullopt,
    GestureAction action = actionOf(ActionKind::middleClick))
{
    GestureRule rule;
    rule.gesture = kind;
    rule.fingerCount = fingers;
    rule.action = std::move(action);
    return rule;
}

TEST(GestureTypeChoice, EveryKindShowsAsTheTypeThatChoosesItAgain)
{
    for (const GestureKind kind : allGestureKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        const GestureTypeChoice choice = gestureTypeChoice(kind);
        const int repetition = repetitionCount(kind).value_or(1);
        EXPECT_EQ(RuleEdits::applyingGestureType(ruleOf(kind), choice, repetition).gesture, kind);
    }
    for (const GestureTypeChoice choice : allGestureTypeChoices)
        EXPECT_EQ(gestureTypeChoiceFromRawValue(rawValue(choice)), choice);
    EXPECT_EQ(gestureTypeChoiceFromRawValue("Tap"), std::nullopt);
    EXPECT_EQ(title(GestureTypeChoice::anchorDraw), "Corner hold and draw (prototype)");
}

TEST(RuleEdits, ChoosingATypeKeepsOrClearsWhatTheNewKindUses)
{
    GestureRule shortcutRule = ruleOf(GestureKind::doubleTap, 3, shortcut(8, ShortcutModifiers::command));
    GestureRule volumeSlide = ruleOf(GestureKind::edgeSlide, 2, actionOf(ActionKind::adjustVolume));
    volumeSlide.edgeSlideSide = EdgeSlideSide::left;
    GestureRule draw = ruleOf(GestureKind::anchorDraw);
    draw.anchorCorner = AnchorCorner::topLeft;
    draw.drawPattern = DrawPattern::zigzag;
    GestureRule configuredTap = ruleOf(GestureKind::tripleTap, 4);
    configuredTap.edgeSlideSide = EdgeSlideSide::right;
    configuredTap.anchorCorner = AnchorCorner::bottomLeft;

    struct Row {
        const char* name;
        GestureRule rule;
        GestureTypeChoice type;
        int repetition;
        GestureKind kind;
        std::optional<std::int64_t> fingers;
        std::optional<EdgeSlideSide> side;
        ActionKind action;
    };
    const Row rows[] = {
        {"a new rule becomes a single tap", GestureRule(), GestureTypeChoice::tap, 1, GestureKind::singleTap,
            std::nullopt, std::nullopt, ActionKind::unconfigured},
        {"a double tap becomes a double tip-tap without fingers", shortcutRule, GestureTypeChoice::tipTapLeft, 2,
            GestureKind::doubleTipTapLeft, std::nullopt, std::nullopt, ActionKind::keyboardShortcut},
        {"a soft click takes a third repetition", ruleOf(GestureKind::singleSoftClick, 2),
            GestureTypeChoice::softClick, 3, GestureKind::tripleSoftClick, 2, std::nullopt, ActionKind::middleClick},
        {"a shortcut rule becomes an edge slide on both sides, its action reset", shortcutRule,
            GestureTypeChoice::edgeSlide, 2, GestureKind::edgeSlide, 3, EdgeSlideSide::both,
            ActionKind::unconfigured},
        {"a volume slide keeps its side and its action on the same type", volumeSlide, GestureTypeChoice::edgeSlide,
            1, GestureKind::edgeSlide, 2, EdgeSlideSide::left, ActionKind::adjustVolume},
        {"a volume slide becomes a tap, its side cleared and action reset", volumeSlide, GestureTypeChoice::tap, 1,
            GestureKind::singleTap, 2, std::nullopt, ActionKind::unconfigured},
        {"a repetition out of range takes the single variant", ruleOf(GestureKind::doubleClick, 2),
            GestureTypeChoice::forceClick, 4, GestureKind::singleForceClick, 2, std::nullopt,
            ActionKind::middleClick},
        {"no type keeps the count and clears side and corner", configuredTap, GestureTypeChoice::unconfigured, 3,
            GestureKind::unconfigured, 4, std::nullopt, ActionKind::middleClick},
        {"a corner draw clears the count", configuredTap, GestureTypeChoice::anchorDraw, 3, GestureKind::anchorDraw,
            std::nullopt, std::nullopt, ActionKind::middleClick},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const GestureRule edited = RuleEdits::applyingGestureType(row.rule, row.type, row.repetition);
        EXPECT_EQ(edited.gesture, row.kind);
        EXPECT_EQ(edited.fingerCount, row.fingers);
        EXPECT_EQ(edited.edgeSlideSide, row.side);
        EXPECT_EQ(edited.action.kind, row.action);
        if (row.kind != GestureKind::anchorDraw) {
            EXPECT_EQ(edited.anchorCorner, std::nullopt);
            EXPECT_EQ(edited.drawPattern, std::nullopt);
        }
        if (row.action == row.rule.action.kind)
            EXPECT_EQ(edited.action, row.rule.action);
        else
            EXPECT_EQ(edited.action, GestureAction());
        EXPECT_EQ(edited.id, row.rule.id);
    }

    // To a corner draw and back: corner and pattern are gone, and so is the count.
    const GestureRule there = RuleEdits::applyingGestureType(draw, GestureTypeChoice::anchorDraw, 1);
    EXPECT_EQ(there.anchorCorner, AnchorCorner::topLeft);
    const GestureRule back = RuleEdits::applyingGestureType(
        RuleEdits::applyingGestureType(configuredTap, GestureTypeChoice::anchorDraw, 1), GestureTypeChoice::tap, 1);
    EXPECT_EQ(back.anchorCorner, std::nullopt);
    EXPECT_EQ(back.fingerCount, std::nullopt);
}

TEST(RuleEdits, EdgeSlidesOnlyAdjustTheVolumeAndShellCommandsNeedTheSwitch)
{
    using K = ActionKind;
    const std::vector<K> allButVolumeAndShell{K::unconfigured, K::keyboardShortcut, K::middleClick, K::closeWindow,
        K::openURL, K::openFileOrFolder, K::launchApplication, K::toggleConfigurationWindow, K::disableAllRules};
    std::vector<K> allButVolume = allButVolumeAndShell;
    allButVolume.insert(allButVolume.begin() + 7, K::shellCommand);

    struct Row {
        const char* name;
        GestureRule rule;
        bool shellCommandsEnabled;
        std::vector<K> offered;
    };
    const Row rows[] = {
        {"edge slide", ruleOf(GestureKind::edgeSlide, 2), true, {K::unconfigured, K::adjustVolume}},
        {"tap, shell commands off", ruleOf(GestureKind::singleTap, 3), false, allButVolumeAndShell},
        {"tap, shell commands on", ruleOf(GestureKind::singleTap, 3), true, allButVolume},
        {"a stored shell command while they are off",
            ruleOf(GestureKind::singleTap, 3, actionOf(K::shellCommand, QStringLiteral("ls"))), false, allButVolume},
        {"no gesture yet", GestureRule(), false, allButVolumeAndShell},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RuleEdits::availableActionKinds(row.rule, row.shellCommandsEnabled), row.offered);
    }
}

TEST(RuleEdits, AChangeOfKindKeepsEverythingButACommandAndItsAcknowledgement)
{
    GestureAction url = actionOf(ActionKind::openURL, QStringLiteral("https://example.org"));
    url.customCueLabel = QStringLiteral("Docs");
    url.keyCode = 3;
    url.applicationArguments = QStringList{QStringLiteral("-a")};
    GestureAction command = actionOf(ActionKind::shellCommand, QStringLiteral("rm -rf ~/tmp"));
    command.shellCommandAcknowledged = true;

    const GestureAction file = RuleEdits::changingActionKind(url, ActionKind::openFileOrFolder);
    EXPECT_EQ(file.kind, ActionKind::openFileOrFolder);
    EXPECT_EQ(file.value, url.value);
    EXPECT_EQ(file.customCueLabel, url.customCueLabel);
    EXPECT_EQ(file.keyCode, url.keyCode);
    EXPECT_EQ(file.applicationArguments, url.applicationArguments);

    const GestureAction toShell = RuleEdits::changingActionKind(url, ActionKind::shellCommand);
    EXPECT_EQ(toShell.value, QString());
    EXPECT_EQ(toShell.customCueLabel, url.customCueLabel);

    const GestureAction fromShell = RuleEdits::changingActionKind(command, ActionKind::openURL);
    EXPECT_EQ(fromShell.value, QString());
    EXPECT_EQ(fromShell.shellCommandAcknowledged, std::nullopt);
}

TEST(RuleEdits, TheHeaderNamesTheGestureAndTheAction)
{
    GestureRule draw = ruleOf(GestureKind::anchorDraw, std::nullopt, actionOf(ActionKind::closeWindow));
    GestureRule placedDraw = draw;
    placedDraw.anchorCorner = AnchorCorner::topRight;
    placedDraw.drawPattern = DrawPattern::lineUp;
    struct Row {
        const char* name;
        GestureRule rule;
        const char* icon;
        QString summary;
    };
    const Row rows[] = {
        {"new rule", GestureRule(), "wand.and.stars", QStringLiteral("Gesture not configured  →  No action")},
        {"three-finger tap", ruleOf(GestureKind::singleTap, 3), "hand.tap.fill",
            QStringLiteral("3 fingers · Single tap  →  Middle click")},
        {"edge slide without a count", ruleOf(GestureKind::edgeSlide, std::nullopt, actionOf(ActionKind::adjustVolume)),
            "arrow.up.and.down.circle.fill",
            QStringLiteral("– fingers · Vertical edge slide  →  Slide up/down to adjust volume")},
        {"corner draw with nothing chosen", draw, "pencil", QStringLiteral("– · –  →  Close window")},
        {"corner draw", placedDraw, "pencil", QStringLiteral("Top right · Line up  →  Close window")},
        {"force click", ruleOf(GestureKind::doubleForceClick, 2), "computermouse.fill",
            QStringLiteral("2 fingers · Double Deep Click (stage 2)  →  Middle click")},
        {"tip-tap", ruleOf(GestureKind::tipTapRight), "hand.tap.fill",
            QStringLiteral("Single tip-tap right  →  Middle click")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RuleEdits::headerIcon(row.rule), QString::fromLatin1(row.icon));
        EXPECT_EQ(RuleEdits::headerSummary(row.rule), row.summary);
    }

    GestureRule named;
    EXPECT_EQ(RuleEdits::displayName(named), "Untitled gesture");
    named.name = QStringLiteral("   ");
    EXPECT_EQ(RuleEdits::displayName(named), "   ");
}

TEST(RuleEdits, HelpTellsHowToPerformTheGesture)
{
    EXPECT_EQ(RuleEdits::gestureHelp(GestureKind::edgeSlide),
        "Place all selected fingers inside the selected edge, then slide vertically. Sliding up raises volume; "
        "sliding down lowers it.");
    EXPECT_EQ(RuleEdits::gestureHelp(GestureKind::tripleClick),
        "Press until the touchpad clicks. Both normal clicks and Deep Clicks match this gesture.");
    EXPECT_EQ(RuleEdits::gestureHelp(GestureKind::singleForceClick),
        "On a touchpad that reports pressure, press through the first click to the second, deeper stage.");
    EXPECT_EQ(RuleEdits::gestureHelp(GestureKind::doubleSoftClick),
        "Press until the first click, then release without pressing through to a Deep Click.");
    EXPECT_EQ(RuleEdits::gestureHelp(GestureKind::doubleTap),
        "Lightly tap without pressing the touchpad down. Lift all fingers between taps.");

    const char* lead = "Keep one finger held, then tap a second finger on the selected side ";
    const char* tail = ". Lift only the tapping finger between taps.";
    EXPECT_EQ(RuleEdits::tipTapHelp(GestureKind::tipTapLeft), QString(lead) + "once" + tail);
    EXPECT_EQ(RuleEdits::tipTapHelp(GestureKind::doubleTipTapRight), QString(lead) + "twice" + tail);
    EXPECT_EQ(RuleEdits::tipTapHelp(GestureKind::tripleTipTapLeft), QString(lead) + "three times" + tail);
}

} // namespace
} // namespace korvanta
