#include "ui/capsule_badge.h"
#include "ui/gesture_deletion_request.h"
#include "ui/gestures_section_header.h"
#include "ui/rule_list_model.h"
#include "ui/rule_row.h"

#include "qt_test_printers.h"
#include "rule_fixtures.h"

#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace korvanta {
namespace {

using testing::namesOf;
using testing::tapRule;
using testing::TemporaryRuleStore;

GestureRule edgeSlide(std::optional<int> fingers, std::optional<EdgeSlideSide> side)
{
    GestureRule rule;
    rule.name = QStringLiteral("Volume");
    rule.gesture = GestureKind::edgeSlide;
    rule.fingerCount = fingers;
    rule.edgeSlideSide = side;
    rule.action.kind = ActionKind::adjustVolume;
    return rule;
}

GestureRule cornerDraw(std::optional<AnchorCorner> corner, std::optional<DrawPattern> pattern)
{
    GestureRule rule;
    rule.name = QStringLiteral("Draw");
    rule.gesture = GestureKind::anchorDraw;
    rule.anchorCorner = corner;
    rule.drawPattern = pattern;
    return rule;
}

GestureRule withoutFingerCount(GestureRule rule)
{
    rule.fingerCount.reset();
    return rule;
}

TEST(RuleRow, ShowsEachRuleWithItsSummarySymbolMarkerAndSpokenLabel)
{
    const QString tap = QStringLiteral("hand.tap.fill");
    const QString paused = QStringLiteral("pause.circle");
    const QString clash = QStringLiteral("exclamationmark.triangle.fill");
    const QString disabledHelp = QStringLiteral("Gesture disabled");
    const QString clashHelp = QStringLiteral("This gesture conflicts with another enabled rule.");
    const struct {
        const char* name;
        GestureRule rule;
        bool hasConflict;
        QString summary;
        QString symbol;
        QString marker;
        QString markerHelp;
        QString label;
    } rows[] = {
        {"a new blank rule", GestureRule{}, false, "Not configured", "questionmark.circle", paused, disabledHelp,
         "Untitled gesture, Disabled, gesture: Not configured, action: No action"},
        {"a name of blanks stays", tapRule(QStringLiteral("   "), true), false, "3 fingers \u00B7 Double tap", tap, "", "",
         "   , Enabled, gesture: 3 fingers \u00B7 Double tap, action: Middle click"},
        {"an enabled three-finger double tap", tapRule(QStringLiteral("Work"), true), false,
         "3 fingers \u00B7 Double tap", tap, "", "",
         "Work, Enabled, gesture: 3 fingers \u00B7 Double tap, action: Middle click"},
        {"a clash outranks the disabled marker", tapRule(QStringLiteral("Clash"), false), true,
         "3 fingers \u00B7 Double tap", tap, clash, clashHelp,
         "Clash, Disabled, gesture: 3 fingers \u00B7 Double tap, action: Middle click, conflicts with another rule"},
        {"an edge slide without side or fingers", edgeSlide(std::nullopt, std::nullopt), false,
         "No finger count \u00B7 Both edge slide", "arrow.up.and.down.circle.fill", paused, disabledHelp,
         "Volume, Disabled, gesture: No finger count \u00B7 Both edge slide, action: Slide up/down to adjust volume"},
        {"a two-finger right edge slide", edgeSlide(2, EdgeSlideSide::right), false,
         "2 fingers \u00B7 Right edge slide", "arrow.up.and.down.circle.fill", paused, disabledHelp,
         "Volume, Disabled, gesture: 2 fingers \u00B7 Right edge slide, action: Slide up/down to adjust volume"},
        {"a corner draw without a pattern", cornerDraw(AnchorCorner::topLeft, std::nullopt), false,
         "Top left \u00B7 No pattern", "pencil", paused, disabledHelp,
         "Draw, Disabled, gesture: Top left \u00B7 No pattern, action: No action"},
        {"a corner draw without a corner", cornerDraw(std::nullopt, DrawPattern::lShape), false,
         "No corner \u00B7 L \u2014 down, then right", "pencil", paused, disabledHelp,
         "Draw, Disabled, gesture: No corner \u00B7 L \u2014 down, then right, action: No action"},
        {"a physical click", tapRule(QStringLiteral("Click"), true, 4, GestureKind::singleForceClick), false,
         "4 fingers \u00B7 Single Deep Click (stage 2)", "computermouse.fill", "", "",
         "Click, Enabled, gesture: 4 fingers \u00B7 Single Deep Click (stage 2), action: Middle click"},
        {"a tap without a finger count", withoutFingerCount(tapRule(QStringLiteral("Bare"), true, 3, GestureKind::tripleTap)),
         false, "No finger count \u00B7 Triple tap", tap, "", "",
         "Bare, Enabled, gesture: No finger count \u00B7 Triple tap, action: Middle click"},
        {"a tip-tap has no finger part", tapRule(QStringLiteral("Tip"), true, 2, GestureKind::doubleTipTapRight), true,
         "Double tip-tap right", tap, clash, clashHelp,
         "Tip, Enabled, gesture: Double tip-tap right, action: Middle click, conflicts with another rule"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RuleRow ruleRow{row.rule, row.hasConflict};
        EXPECT_EQ(ruleRow.gestureSummary(), row.summary);
        EXPECT_EQ(ruleRow.gestureLine(), QStringLiteral("Gesture: ") + row.summary);
        EXPECT_EQ(ruleRow.actionLine(), QStringLiteral("Action: ") + row.rule.action.summary());
        EXPECT_EQ(ruleRow.symbolName(), row.symbol);
        EXPECT_EQ(ruleRow.markerSymbolName(), row.marker);
        EXPECT_EQ(ruleRow.markerHelp(), row.markerHelp);
        EXPECT_EQ(ruleRow.accessibilityLabel(), row.label);
    }
}

TEST(RuleRow, ACommandOfSeveralLinesIsShownOnTheActionsOneLine)
{
    GestureRule rule = tapRule(QStringLiteral("Build"), true);
    rule.action.kind = ActionKind::shellCommand;
    rule.action.value = QStringLiteral("cd ~/src\nmake\r\nmake install");
    EXPECT_EQ(RuleRow(rule, false).actionLine(), QStringLiteral("Action: cd ~/src make make install"));
}

TEST(GestureDeletionRequest, NamesOneRuleInQuotesAndCountsSeveral)
{
    const GestureRule unnamed;
    const struct {
        const char* name;
        QList<GestureRule> rules;
        QString title;
        QString button;
    } rows[] = {
        {"one named rule", {tapRule(QStringLiteral("Work"), true)}, "Delete \u201CWork\u201D?", "Delete Gesture"},
        {"one unnamed rule", {unnamed}, "Delete \u201CUntitled gesture\u201D?", "Delete Gesture"},
        {"two rules", {tapRule(QStringLiteral("A"), true), unnamed}, "Delete 2 gestures?", "Delete Gestures"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto request = GestureDeletionRequest::forRules(row.rules);
        EXPECT_EQ(request.alertTitle(), row.title);
        EXPECT_EQ(request.confirmButtonTitle(), row.button);
        ASSERT_EQ(request.ruleIDs().size(), row.rules.size());
        for (qsizetype i = 0; i < row.rules.size(); ++i)
            EXPECT_EQ(request.ruleIDs().at(i), row.rules.at(i).id);
    }
    const QList<GestureRule> same{tapRule(QStringLiteral("Work"), true)};
    EXPECT_NE(GestureDeletionRequest::forRules(same).id(), GestureDeletionRequest::forRules(same).id())
        << "two requests for the same rules are two alerts";
}

TEST(RuleListModel, ListsTheStoreWithItsClashesAndFollowsEveryChange)
{
    TemporaryRuleStore rules({tapRule(QStringLiteral("A"), true), tapRule(QStringLiteral("B"), true, 4),
        tapRule(QStringLiteral("C"), true)});
    RuleListModel model(rules.store);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.ruleRow(0).hasConflict) << "A and C wait for the same gesture";
    EXPECT_FALSE(model.ruleRow(1).hasConflict);
    EXPECT_TRUE(model.ruleRow(2).hasConflict);
    EXPECT_EQ(model.index(1).data(Qt::AccessibleTextRole).toString(), model.ruleRow(1).accessibilityLabel());
    EXPECT_EQ(model.index(1).data(Qt::ToolTipRole).toString(),
        QStringLiteral("Drag to reorder. The first matching enabled rule runs."));

    rules.store.deleteRules({rules.store.rules().at(2).id});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.ruleRow(0).hasConflict) << "the clash went with C";
    EXPECT_EQ(model.rowOf(rules.store.rules().at(1).id), 1);
    EXPECT_EQ(model.rowOf(QUuid::createUuid()), -1);
}

TEST(RuleListModel, ADragMovesTheDraggedRulesBeforeTheRowDroppedOn)
{
    const struct {
        const char* name;
        QList<int> dragged;
        int row;
        int parentRow; // dropped onto a row rather than between rows
        QStringList order;
    } rows[] = {
        {"first row to the end", {0}, -1, -1, {"B", "C", "D", "A"}},
        {"last row to the top", {3}, 0, -1, {"D", "A", "B", "C"}},
        {"first row between C and D", {0}, 3, -1, {"B", "C", "A", "D"}},
        {"two rows onto the first", {1, 3}, -1, 0, {"B", "D", "A", "C"}},
        {"onto its own place", {1}, 1, -1, {"A", "B", "C", "D"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryRuleStore rules({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3),
            tapRule(QStringLiteral("C"), true, 4), tapRule(QStringLiteral("D"), true, 5)});
        RuleListModel model(rules.store);
        QModelIndexList dragged;
        for (const int offset : row.dragged)
            dragged.append(model.index(offset));
        std::unique_ptr<QMimeData> data(model.mimeData(dragged));
        const QModelIndex parent = row.parentRow >= 0 ? model.index(row.parentRow) : QModelIndex();
        EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, row.row, 0, parent))
            << "the view must remove nothing itself";
        EXPECT_EQ(namesOf(rules.store.rules()), row.order);
    }
}

TEST(RuleListModel, IgnoresDropsThatAreNotItsOwnMove)
{
    TemporaryRuleStore rules({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3)});
    RuleListModel model(rules.store);
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(0)}));
    model.dropMimeData(data.get(), Qt::CopyAction, -1, 0, {});
    QMimeData text;
    text.setText(QStringLiteral("A"));
    model.dropMimeData(&text, Qt::MoveAction, -1, 0, {});
    QMimeData garbage;
    garbage.setData(QString::fromLatin1(RuleListModel::rowOffsetsMimeType), "\xff\xff");
    model.dropMimeData(&garbage, Qt::MoveAction, -1, 0, {});
    EXPECT_EQ(namesOf(rules.store.rules()), (QStringList{"A", "B"}));
}

TEST(GesturesSectionHeader, CountsTheRulesAndEnablesAllReadyOnes)
{
    TemporaryRuleStore rules;
    GesturesSectionHeader header(rules.store);
    EXPECT_EQ(header.countBadge()->text(), QStringLiteral("0"));
    EXPECT_EQ(header.countBadge()->accessibleName(), QStringLiteral("0 gesture rules"));
    EXPECT_FALSE(header.enableAllButton()->isEnabled()) << "an empty list has nothing to enable";

    rules.store.setRules({tapRule(QStringLiteral("On"), true, 2), tapRule(QStringLiteral("Off"), false, 3),
        testing::unfinishedRule(QStringLiteral("Unfinished"))});
    EXPECT_EQ(header.countBadge()->text(), QStringLiteral("3"));
    EXPECT_EQ(header.countBadge()->accessibleName(), QStringLiteral("3 gesture rules"));
    ASSERT_TRUE(header.enableAllButton()->isEnabled());

    header.enableAllButton()->click();
    EXPECT_TRUE(rules.store.rules().at(1).isEnabled);
    EXPECT_FALSE(rules.store.rules().at(2).isEnabled) << "a rule that is not ready stays off";
    EXPECT_FALSE(header.enableAllButton()->isEnabled());
}

} // namespace
} // namespace korvanta
