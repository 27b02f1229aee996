#include "ui/action_editor.h"
#include "ui/app_theme.h"
#include "ui/inline_notice.h"
#include "ui/label_with_symbol.h"
#include "ui/rule_editor_action_section.h"
#include "ui/rule_editor_gesture_section.h"
#include "ui/toggle_switch.h"

#include "rule_editor_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace korvanta {
namespace {

using ActionSectionTest = RuleEditorFixture;

TEST_F(ActionSectionTest, TheKindsOfferedFollowTheGestureAndTheShellCommandSwitch)
{
    RuleEditor& page = edit(ruleWith(GestureKind::edgeSlide, 2, actionOf(ActionKind::adjustVolume)));
    RuleEditorActionSection* section = page.actionSection();
    EXPECT_EQ(entries(section->kindPicker()), (QStringList{"Choose an action…", "Adjust system volume"}));
    EXPECT_EQ(section->kindPicker()->currentText(), "Adjust system volume");

    // Leaving the edge slide resets the volume action, and the picker offers the rest.
    choose(page.gestureSection()->typePicker(), QStringLiteral("Tap"));
    QStringList offered = entries(section->kindPicker());
    EXPECT_FALSE(offered.contains("Adjust system volume"));
    EXPECT_FALSE(offered.contains("Run shell command"));
    EXPECT_EQ(section->kindPicker()->currentText(), "Choose an action…");

    // The switch turned on in Settings reaches the open page.
    setShellCommandsEnabled(true);
    offered = entries(section->kindPicker());
    EXPECT_EQ(offered.indexOf("Run shell command"), offered.indexOf("Launch application") + 1);
}

TEST_F(ActionSectionTest, AStoredShellCommandStaysShownButCannotBeTestedWhileTheSwitchIsOff)
{
    GestureAction command = actionOf(ActionKind::shellCommand, QStringLiteral("say hi"));
    command.shellCommandAcknowledged = true;
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, command));
    RuleEditorActionSection* section = page.actionSection();
    EXPECT_EQ(section->kindPicker()->currentText(), "Run shell command");
    EXPECT_FALSE(section->testButton()->isEnabled());
    setShellCommandsEnabled(true);
    EXPECT_TRUE(section->testButton()->isEnabled());
}

TEST_F(ActionSectionTest, ChoosingAKindWritesOnceAndACommandNeverCarriesOver)
{
    setShellCommandsEnabled(true);
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::openURL, "https://a.example")));
    QComboBox* picker = page.actionSection()->kindPicker();

    choose(picker, QStringLiteral("Open URL"));
    EXPECT_EQ(writes->count(), 0);

    choose(picker, QStringLiteral("Open file or folder"));
    EXPECT_EQ(writes->count(), 1);
    EXPECT_EQ(stored().action.kind, ActionKind::openFileOrFolder);
    EXPECT_EQ(stored().action.value, "https://a.example");

    choose(picker, QStringLiteral("Run shell command"));
    EXPECT_EQ(stored().action.value, QString());
    EXPECT_EQ(writes->count(), 2);
}

TEST_F(ActionSectionTest, TheCueSwitchAndMessageAreStoredAsSet)
{
    GestureRule rule = ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::middleClick));
    RuleEditor& page = edit(rule);
    RuleEditorActionSection* section = page.actionSection();
    EXPECT_TRUE(section->cueSwitch()->isChecked());
    EXPECT_EQ(section->cueMessageField()->placeholderText(), "Optional");
    EXPECT_TRUE(section->cuesOffNote()->isVisibleTo(&page));
    EXPECT_EQ(section->cuesOffNote()->text(), "Action cues are globally turned off in Settings.");

    QTest::mouseClick(section->cueSwitch(), Qt::LeftButton);
    EXPECT_EQ(stored().showsActionCue, false);
    QTest::mouseClick(section->cueSwitch(), Qt::LeftButton);
    EXPECT_EQ(stored().showsActionCue, true);

    section->cueMessageField()->setFocus();
    QTest::keyClicks(section->cueMessageField(), QStringLiteral(" "));
    EXPECT_EQ(stored().action.customCueLabel, QStringLiteral(" "));
    QTest::keyClick(section->cueMessageField(), Qt::Key_Backspace);
    EXPECT_EQ(stored().action.customCueLabel, std::nullopt);

    QTest::keyClicks(page.nameField(), QStringLiteral("Paste"));
    EXPECT_EQ(section->cueMessageField()->placeholderText(), "Paste");

    setActionCuesEnabled(true);
    EXPECT_FALSE(section->cuesOffNote()->isVisibleTo(&page));
}

TEST_F(ActionSectionTest, TestActionRunsTheActionAsAGestureWouldEvenOnADisabledRule)
{
    setActionCuesEnabled(true);
    GestureRule rule = ruleWith(GestureKind::edgeSlide, 2, actionOf(ActionKind::adjustVolume));
    rule.name = QStringLiteral("  Louder ");
    RuleEditor& page = edit(rule);
    ASSERT_FALSE(stored().isEnabled);
    QPushButton* test = page.actionSection()->testButton();
    EXPECT_EQ(test->text(), "Test Action");

    QTest::mouseClick(test, Qt::LeftButton);
    // One step louder, with the cue naming the rule.
    ASSERT_EQ(input.posted.size(), 2u);
    EXPECT_EQ(input.posted[0], FakeInputEventPoster::volume(VolumeKey::raise, KeyTransition::down));
    ASSERT_NE(presenter.panel(), nullptr);
    EXPECT_EQ(writes->count(), 0);

    // An action not configured cannot be tested.
    choose(page.actionSection()->kindPicker(), QStringLiteral("Choose an action…"));
    EXPECT_FALSE(test->isEnabled());
}

TEST_F(ActionSectionTest, EveryKindWithoutParametersExplainsItself)
{
    struct Row {
        ActionKind kind;
        const char* title;
        const char* symbol;
        bool orange;
    };
    const Row rows[] = {
        {ActionKind::unconfigured, "Choose an action", "info.circle.fill", false},
        {ActionKind::middleClick, "Middle mouse click", "computermouse.fill", false},
        {ActionKind::closeWindow, "Close window", "xmark.rectangle", false},
        {ActionKind::toggleConfigurationWindow, "Toggle configuration window", "macwindow", false},
        {ActionKind::disableAllRules, "Disables every rule", "pause.circle.fill", true},
        {ActionKind::adjustVolume, "Adjust system volume", "speaker.wave.2.fill", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        const GestureKind gesture = row.kind == ActionKind::adjustVolume ? GestureKind::edgeSlide : GestureKind::singleTap;
        RuleEditor& page = edit(ruleWith(gesture, 2, actionOf(row.kind)));
        InlineNotice* notice = page.actionSection()->actionEditor()->notice();
        EXPECT_TRUE(notice->isVisibleTo(&page));
        EXPECT_EQ(notice->title(), row.title);
        EXPECT_EQ(notice->systemImage(), row.symbol);
        EXPECT_EQ(notice->color(), row.orange ? AppTheme::orange(notice->palette()) : AppTheme::accent());
        store.setRules({});
    }
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 2, actionOf(ActionKind::openURL)));
    EXPECT_FALSE(page.actionSection()->actionEditor()->notice()->isVisibleTo(&page));
}

} // namespace
} // namespace korvanta
