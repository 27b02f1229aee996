#include "ui/app_theme.h"
#include "ui/editor_section_header.h"
#include "ui/gesture_type_choice.h"
#include "ui/inline_notice.h"
#include "ui/label_with_symbol.h"
#include "ui/rule_editor_gesture_section.h"
#include "ui/rule_editor_header.h"
#include "ui/segmented_control.h"
#include "ui/styled_label.h"
#include "ui/system_gesture_warning_view.h"
#include "ui/toggle_switch.h"

#include "rule_editor_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace korvanta {
namespace {

using RuleEditorTest = RuleEditorFixture;
using Section = RuleEditorGestureSection;

bool shown(QWidget* control)
{
    return Section::rowOf(control)->isVisibleTo(Section::rowOf(control)->parentWidget());
}

TEST_F(RuleEditorTest, ABlankRuleIsUntitledUnconfiguredAndCannotBeSwitchedOn)
{
    RuleEditor& page = edit(GestureRule());
    RuleEditorHeader* header = page.header();

    EXPECT_EQ(page.navigationTitle(), "Untitled gesture");
    EXPECT_EQ(header->nameLabel()->fullText(), "Untitled gesture");
    EXPECT_EQ(header->icon(), "wand.and.stars");
    EXPECT_EQ(header->summaryLabel()->fullText(), "Gesture not configured  →  No action");
    EXPECT_EQ(header->statusCaption()->fullText(), "INACTIVE");
    EXPECT_EQ(header->statusCaption()->textColour(), TextColour::secondary);
    EXPECT_FALSE(header->enableSwitch()->isEnabled());
    EXPECT_EQ(header->enableSwitch()->toolTip(), "Choose a complete gesture and action before enabling");
    EXPECT_EQ(header->enableSwitch()->accessibleName(), "Enable gesture");

    // The three sections, each with its header.
    const QList<EditorSectionHeader*> sections = page.findChildren<EditorSectionHeader*>();
    QStringList titles;
    for (const EditorSectionHeader* section : sections)
        titles << section->title() + " | " + section->subtitle() + " | " + section->systemImage();
    EXPECT_EQ(titles, (QStringList{"Details | Name and identify this automation. | slider.horizontal.3",
                          "Gesture | Choose the touchpad movement that triggers this rule. | hand.tap",
                          "Action | Define what Korvanta should perform. | bolt.fill"}));
    EXPECT_TRUE(shown(page.gestureSection()->chooseTypeNotice()));
    EXPECT_EQ(writes->count(), 0);
}

TEST_F(RuleEditorTest, TheSwitchEnablesAReadyRuleAndAnIncompleteEditSwitchesItOff)
{
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::middleClick)));
    RuleEditorHeader* header = page.header();
    ASSERT_TRUE(header->enableSwitch()->isEnabled());
    EXPECT_EQ(header->enableSwitch()->toolTip(), "Enable or disable this gesture");

    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(header->enableSwitch());
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Enable gesture");
    EXPECT_EQ(spoken->text(QAccessible::Value), "Off");

    QTest::mouseClick(header->enableSwitch(), Qt::LeftButton);
    EXPECT_TRUE(stored().isEnabled);
    EXPECT_EQ(spoken->text(QAccessible::Value), "On");
    EXPECT_TRUE(spoken->state().checked);
    EXPECT_EQ(header->statusCaption()->fullText(), "ACTIVE");
    EXPECT_EQ(header->statusCaption()->textColour(), TextColour::green);
    EXPECT_TRUE(header->enableSwitch()->isChecked());

    // No finger count: the store keeps the rule but switches it off.
    choose(page.gestureSection()->fingersPicker(), QStringLiteral("Choose a count…"));
    EXPECT_FALSE(stored().isEnabled);
    EXPECT_EQ(header->statusCaption()->fullText(), "INACTIVE");
    EXPECT_FALSE(header->enableSwitch()->isChecked());
    EXPECT_FALSE(header->enableSwitch()->isEnabled());
}

TEST_F(RuleEditorTest, TheNameIsWrittenAtEveryKeystrokeAsTyped)
{
    RuleEditor& page = edit(GestureRule());
    QSignalSpy titles(&page, &RuleEditor::navigationTitleChanged);
    page.nameField()->setFocus();
    QTest::keyClicks(page.nameField(), QStringLiteral("  "));
    EXPECT_EQ(writes->count(), 2);
    EXPECT_EQ(stored().name, "  ");
    // A name of blanks is shown as typed.
    EXPECT_EQ(page.navigationTitle(), "  ");
    EXPECT_EQ(page.header()->nameLabel()->fullText(), "  ");
    QTest::keyClicks(page.nameField(), QStringLiteral("Copy"));
    EXPECT_EQ(stored().name, "  Copy");
    EXPECT_EQ(page.nameField()->cursorPosition(), 6);
    EXPECT_EQ(titles.count(), 6);
}

TEST_F(RuleEditorTest, TheFormStaysNarrowAndCentredWhileTheHeaderSpansThePage)
{
    RuleEditor& page = edit(GestureRule());
    page.resize(1400, 900);
    QApplication::processEvents();
    QWidget* column = page.gestureSection()->parentWidget();
    EXPECT_EQ(column->width(), RuleEditor::maximumFormWidth);
    const int left = column->mapTo(&page, QPoint(0, 0)).x();
    const int right = page.width() - left - column->width();
    EXPECT_NEAR(left, right, 2 + page.form()->verticalScrollBar()->width());
    EXPECT_EQ(page.header()->width(), page.width());
}

TEST_F(RuleEditorTest, EachGestureKindShowsItsOwnControls)
{
    struct Row {
        const char* name;
        GestureRule rule;
        bool repetition, corner, fingers, edge, gestureHelp, limitedEdge, tipTapHelp;
    };
    GestureRule wideSlide = ruleWith(GestureKind::edgeSlide, 4, actionOf(ActionKind::adjustVolume));
    const Row rows[] = {
        {"tap", ruleWith(GestureKind::doubleTap, 3, {}), true, false, true, false, true, false, false},
        {"force click", ruleWith(GestureKind::singleForceClick, 2, {}), true, false, true, false, true, false, false},
        {"tip-tap", ruleWith(GestureKind::tripleTipTapRight, std::nullopt, {}), true, false, false, false, false,
            false, true},
        {"two-finger edge slide", ruleWith(GestureKind::edgeSlide, 2, {}), false, false, true, true, true, false,
            false},
        {"four-finger edge slide", wideSlide, false, false, true, true, true, true, false},
        {"edge slide without a count", ruleWith(GestureKind::edgeSlide, std::nullopt, {}), false, false, true, true,
            true, false, false},
        {"corner draw", ruleWith(GestureKind::anchorDraw, std::nullopt, {}), false, true, false, false, false, false,
            false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RuleEditor& page = edit(row.rule);
        Section* section = page.gestureSection();
        EXPECT_FALSE(shown(section->chooseTypeNotice()));
        EXPECT_EQ(shown(section->repetitionPicker()), row.repetition);
        EXPECT_EQ(shown(section->cornerPicker()), row.corner);
        EXPECT_EQ(shown(section->patternPicker()), row.corner);
        EXPECT_EQ(shown(section->drawHowToNotice()), row.corner);
        EXPECT_EQ(shown(section->fingersPicker()), row.fingers);
        EXPECT_EQ(shown(section->edgePicker()), row.edge);
        EXPECT_EQ(shown(section->gestureHelp()), row.gestureHelp);
        EXPECT_EQ(shown(section->limitedEdgeNotice()), row.limitedEdge);
        EXPECT_EQ(shown(section->tipTapHelp()), row.tipTapHelp);
        EXPECT_EQ(section->typePicker()->currentText(),
            toQString(title(gestureTypeChoice(row.rule.gesture))));
        store.setRules({});
    }
}

TEST_F(RuleEditorTest, PickingTypeRepetitionAndParametersWritesTheRuleOnceEach)
{
    RuleEditor& page = edit(GestureRule());
    Section* section = page.gestureSection();
    EXPECT_EQ(entries(section->typePicker()),
        (QStringList{"Choose a type…", "Tap", "Physical click (any pressure)", "Soft click (stage 1)",
            "Deep Click (stage 2)", "Tip-tap left", "Tip-tap right", "Vertical edge slide",
            "Corner hold and draw (prototype)"}));

    choose(section->typePicker(), QStringLiteral("Tap"));
    EXPECT_EQ(writes->count(), 1);
    EXPECT_EQ(stored().gesture, GestureKind::singleTap);
    EXPECT_EQ(section->repetitionPicker()->currentIndex(), 0);
    EXPECT_EQ(section->fingersPicker()->currentText(), "Choose a count…");
    EXPECT_EQ(section->gestureHelp()->text(),
        "Lightly tap without pressing the touchpad down. Lift all fingers between taps.");
    EXPECT_EQ(section->gestureHelp()->systemImage(), "hand.tap");

    EXPECT_EQ(entries(section->fingersPicker()), (QStringList{"Choose a count…", "2", "3", "4", "5"}));
    choose(section->fingersPicker(), QStringLiteral("3"));
    QTest::mouseClick(section->repetitionPicker()->segment(1), Qt::LeftButton);
    EXPECT_EQ(writes->count(), 3);
    EXPECT_EQ(stored().gesture, GestureKind::doubleTap);
    EXPECT_EQ(stored().fingerCount, 3);

    // The repetition carries over to a tip-tap, which has no fingers to count.
    choose(section->typePicker(), QStringLiteral("Tip-tap left"));
    EXPECT_EQ(stored().gesture, GestureKind::doubleTipTapLeft);
    EXPECT_EQ(stored().fingerCount, std::nullopt);
    EXPECT_FALSE(shown(section->fingersPicker()));
    EXPECT_TRUE(section->tipTapHelp()->text().contains(QStringLiteral(" twice. ")));
    EXPECT_EQ(section->tipTapHelp()->systemImage(), "hand.point.up.left");

    choose(section->typePicker(), QStringLiteral("Vertical edge slide"));
    EXPECT_EQ(stored().edgeSlideSide, EdgeSlideSide::both);
    EXPECT_EQ(section->edgePicker()->currentIndex(), 2);
    EXPECT_EQ(section->edgePicker()->accessibleName(), "Touchpad edge");
    QTest::mouseClick(section->edgePicker()->segment(0), Qt::LeftButton);
    EXPECT_EQ(stored().edgeSlideSide, EdgeSlideSide::left);
    // The chosen segment is the one in the accent.
    EXPECT_NE(section->edgePicker()->segment(0)->palette().color(QPalette::Button),
        section->edgePicker()->segment(2)->palette().color(QPalette::Button));
    EXPECT_EQ(section->edgePicker()->segment(2)->palette().color(QPalette::Button),
        section->edgePicker()->palette().color(QPalette::Button));
    choose(section->fingersPicker(), QStringLiteral("5"));
    EXPECT_TRUE(shown(section->limitedEdgeNotice()));

    choose(section->typePicker(), QStringLiteral("Corner hold and draw (prototype)"));
    EXPECT_EQ(entries(section->cornerPicker()).first(), "Choose a corner…");
    EXPECT_EQ(entries(section->patternPicker()).size(), 10);
    choose(section->cornerPicker(), QStringLiteral("Bottom right"));
    choose(section->patternPicker(), QStringLiteral("Zigzag — left to right"));
    EXPECT_EQ(stored().anchorCorner, AnchorCorner::bottomRight);
    EXPECT_EQ(stored().drawPattern, DrawPattern::zigzag);
    EXPECT_EQ(page.header()->summaryLabel()->fullText(), "Bottom right · Zigzag — left to right  →  No action");
    choose(section->patternPicker(), QStringLiteral("Choose a pattern…"));
    EXPECT_EQ(stored().drawPattern, std::nullopt);

    // "Choose a type…" leaves only its notice.
    choose(section->typePicker(), QStringLiteral("Choose a type…"));
    EXPECT_EQ(stored().gesture, GestureKind::unconfigured);
    EXPECT_EQ(stored().anchorCorner, std::nullopt);
    EXPECT_TRUE(shown(section->chooseTypeNotice()));
    for (QWidget* control : std::initializer_list<QWidget*>{section->repetitionPicker(), section->cornerPicker(),
             section->fingersPicker(), section->edgePicker(), section->gestureHelp(), section->tipTapHelp()})
        EXPECT_FALSE(shown(control));
}

TEST_F(RuleEditorTest, PickingTheTypeOrRepetitionAlreadyShownWritesNothing)
{
    GestureAction nudge = actionOf(ActionKind::middleClick);
    nudge.customCueLabel = QStringLiteral("Nudge");
    struct Case {
        const char* name;
        GestureRule rule;
        QString type;
        std::optional<int> repetitionSegment;
    };
    const Case cases[] = {
        {"an edge slide without a volume action", ruleWith(GestureKind::edgeSlide, 2, nudge), "Vertical edge slide", {}},
        {"a double tap", ruleWith(GestureKind::doubleTap, 3, nudge), "Tap", 1},
        {"a triple soft click", ruleWith(GestureKind::tripleSoftClick, 2, nudge), "Soft click (stage 1)", 2},
        {"a tip-tap", ruleWith(GestureKind::tipTapRight, std::nullopt, nudge), "Tip-tap right", 0},
        {"a corner draw", ruleWith(GestureKind::anchorDraw, std::nullopt, nudge), "Corner hold and draw (prototype)", {}},
        {"a blank rule", GestureRule(), "Choose a type…", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Section* section = edit(row.rule).gestureSection();
        choose(section->typePicker(), row.type);
        if (row.repetitionSegment)
            QTest::mouseClick(section->repetitionPicker()->segment(*row.repetitionSegment), Qt::LeftButton);
        EXPECT_EQ(writes->count(), 0);
        EXPECT_EQ(stored(), row.rule);
        store.setRules({});
    }

    // A new choice still applies, once.
    Section* section = edit(ruleWith(GestureKind::doubleTap, 3, nudge)).gestureSection();
    QTest::mouseClick(section->repetitionPicker()->segment(2), Qt::LeftButton);
    EXPECT_EQ(writes->count(), 1);
    EXPECT_EQ(stored().gesture, GestureKind::tripleTap);
    EXPECT_EQ(stored().action.customCueLabel, "Nudge");
}

TEST_F(RuleEditorTest, TheHeaderSummaryStaysOneLineWithACommandOfSeveralLines)
{
    const auto commandRule = [](const QString& command) {
        GestureAction action = actionOf(ActionKind::shellCommand, command);
        action.shellCommandAcknowledged = true;
        return ruleWith(GestureKind::singleTap, 3, action);
    };
    RuleEditorHeader* header = edit(commandRule(QStringLiteral("make"))).header();
    QApplication::processEvents();
    const QSize oneLine(header->summaryLabel()->sizeHint().height(), header->summaryLabel()->height());
    const int band = header->height();

    const QString command = QStringLiteral("cd ~/src\nmake\r\nmake test\n\nmake install\u2028echo done\n");
    GestureRule rule = stored();
    rule.action.value = command;
    store.binding(rule.id)->set(rule);
    QApplication::processEvents();
    StyledLabel* summary = header->summaryLabel();
    EXPECT_EQ(summary->fullText(), QStringLiteral("3 fingers · Single tap  →  ") + command);
    EXPECT_EQ(QSize(summary->sizeHint().height(), summary->height()), oneLine);
    EXPECT_EQ(header->height(), band);
    EXPECT_FALSE(summary->text().contains(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}]"))))
        << summary->text().toStdString();
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("3 fingers · Single tap  →  cd ~/src make")));
    EXPECT_EQ(summary->accessibleName(), summary->fullText());
}

TEST_F(RuleEditorTest, ClashesAndSystemGesturesAreNoticedBelowTheControls)
{
    GestureRule first = ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::middleClick));
    first.isEnabled = true;
    GestureRule second = first;
    second.id = QUuid::createUuid();
    store.setRules({first});
    RuleEditor& page = edit(second);
    Section* section = page.gestureSection();

    EXPECT_TRUE(shown(section->clashNotice()));
    EXPECT_EQ(section->clashNotice()->title(), "Gesture clash");
    EXPECT_EQ(section->clashNotice()->detail(),
        "Another enabled rule uses this gesture. Only the first matching rule will run.");
    EXPECT_EQ(section->clashNotice()->systemImage(), "exclamationmark.octagon.fill");
    EXPECT_EQ(section->clashNotice()->color(), AppTheme::red(section->palette()));
    ASSERT_TRUE(shown(section->systemWarning()));
    EXPECT_EQ(section->systemWarning()->title(), "May conflict with Middle Click");
    EXPECT_EQ(section->systemWarning()->systemImage(), "exclamationmark.triangle.fill");

    // The clash goes with the other rule's change; four fingers warn of nothing.
    choose(section->fingersPicker(), QStringLiteral("4"));
    EXPECT_FALSE(shown(section->clashNotice()));
    EXPECT_FALSE(shown(section->systemWarning()));
}

} // namespace
} // namespace korvanta
