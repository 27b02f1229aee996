#include "ui/action_cue_settings_section.h"
#include "ui/button_style.h"
#include "ui/capsule_badge.h"
#include "ui/content_view.h"
#include "ui/empty_rule_selection.h"
#include "ui/general_settings_section.h"
#include "ui/gestures_section_header.h"
#include "ui/legal_support_settings_section.h"
#include "ui/overview_view.h"
#include "ui/rule_editor.h"
#include "ui/rule_editor_header.h"
#include "ui/rule_list_model.h"
#include "ui/settings_view.h"
#include "ui/sidebar_footer.h"
#include "ui/software_update_settings_section.h"
#include "ui/inline_notice.h"
#include "ui/storage_notices.h"
#include "ui/styled_label.h"
#include "ui/toggle_switch.h"

#include "qt_test_printers.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace korvanta {
namespace {

using testing::namesOf;
using testing::tapRule;
using testing::unfinishedRule;

class ContentViewTest : public WindowFixture {
protected:
    // The window as the program shows it, over the rules given.
    ContentView& show(const QList<GestureRule>& list)
    {
        rules.store.setRules(list);
        view = std::make_unique<ContentView>(environment());
        view->show();
        return *view;
    }

    // The user clicks the row of the rule at `offset`.
    void clickRule(int offset)
    {
        QListView* list = view->ruleList();
        const QRect row = list->visualRect(list->model()->index(offset, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    }

    QMessageBox& alert()
    {
        EXPECT_TRUE(view->deletionAlert());
        return *view->deletionAlert();
    }

    QAbstractButton* alertButton(const QString& text)
    {
        for (QAbstractButton* button : alert().buttons()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    QStringList alertButtonTexts()
    {
        QStringList texts;
        for (QAbstractButton* button : alert().buttons())
            texts.append(button->text());
        texts.sort();
        return texts;
    }

    void answerAlert(const QString& button)
    {
        QAbstractButton* pressed = alertButton(button);
        ASSERT_TRUE(pressed) << button.toStdString();
        QTest::mouseClick(pressed, Qt::LeftButton);
    }

    template <typename Page>
    bool showsPage()
    {
        return qobject_cast<Page*>(view->detailPage()) != nullptr;
    }

    // What the detail column shows: "Overview", "Settings", a rule's name,
    // or "none".
    QString shownPage() const
    {
        if (qobject_cast<OverviewView*>(view->detailPage()))
            return QStringLiteral("Overview");
        if (qobject_cast<SettingsView*>(view->detailPage()))
            return QStringLiteral("Settings");
        if (auto* editor = qobject_cast<RuleEditor*>(view->detailPage()))
            return editor->navigationTitle();
        return QStringLiteral("none");
    }

    // Every highlighted row of the sidebar, the Overview row first.
    QStringList highlighted() const
    {
        QStringList rows;
        if (view->overviewList()->selectionModel()->isRowSelected(0))
            rows << QStringLiteral("Overview");
        for (int row = 0; row < rules.store.rules().size(); ++row) {
            if (view->ruleList()->selectionModel()->isRowSelected(row))
                rows << rules.store.rules().at(row).name;
        }
        return rows;
    }

    std::unique_ptr<ContentView> view;
};

TEST_F(ContentViewTest, FirstShowingSelectsTheOverviewAndReadsTheLoginItemAgain)
{
    rules.store.setRules({});
    ContentView content(environment());
    EXPECT_FALSE(content.selection());
    const int reads = loginItems.statusReads;
    content.show();
    EXPECT_EQ(content.selection(), SidebarSelection::overview());
    EXPECT_TRUE(content.overviewList()->selectionModel()->isSelected(content.overviewList()->model()->index(0, 0)));
    EXPECT_TRUE(qobject_cast<OverviewView*>(content.detailPage()));
    EXPECT_EQ(loginItems.statusReads, reads + 1);
    EXPECT_EQ(content.gesturesHeader()->countBadge()->text(), QStringLiteral("0"));

    content.openSettings();
    content.hide();
    content.show();
    EXPECT_EQ(content.selection(), SidebarSelection::settings()) << "a selection already made stays";
    EXPECT_EQ(loginItems.statusReads, reads + 2);
}

TEST_F(ContentViewTest, AddingSelectsTheNewBlankRuleAndHoldsBackTheNextUntilItIsComplete)
{
    show({tapRule(QStringLiteral("A"), true)});
    EXPECT_TRUE(view->footer()->addButton()->isEnabled());
    EXPECT_EQ(view->footer()->addButton()->toolTip(), QStringLiteral("Add a new gesture rule"));

    QTest::mouseClick(view->footer()->addButton(), Qt::LeftButton);
    ASSERT_EQ(rules.store.rules().size(), 2);
    const GestureRule added = rules.store.rules().last();
    EXPECT_FALSE(added.isEnabled);
    EXPECT_EQ(view->selection(), SidebarSelection::gesture(added.id));
    EXPECT_EQ(view->ruleList()->currentIndex().row(), 1) << "the new row is highlighted at the end";
    EXPECT_FALSE(view->footer()->addButton()->isEnabled());
    EXPECT_EQ(view->footer()->addButton()->toolTip(),
        QStringLiteral("Complete the current gesture and action before adding another rule."));
    EXPECT_TRUE(view->footer()->deleteButton()->isEnabled());
}

TEST_F(ContentViewTest, ASelectedRuleThatClashesHoldsBackAddingAndItsShortcut)
{
    show({tapRule(QStringLiteral("A"), true), tapRule(QStringLiteral("B"), true), tapRule(QStringLiteral("C"), true, 4)});
    QPushButton* add = view->footer()->addButton();
    // The button carries the shortcut, so the shortcut is off whenever the button is.
    EXPECT_EQ(add->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(view->footer()->settingsButton()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    clickRule(0);
    ASSERT_EQ(view->selection(), SidebarSelection::gesture(rules.store.rules().at(0).id));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(add->toolTip(), QStringLiteral("Resolve the current gesture clash before adding another rule."));

    clickRule(2);
    EXPECT_TRUE(add->isEnabled()) << "a ready rule without a clash";
    clickRule(0);
    view->openSettings();
    EXPECT_TRUE(add->isEnabled()) << "with the Settings page shown adding is always allowed";
    clickRule(1);
    view->select(SidebarSelection::overview());
    EXPECT_TRUE(add->isEnabled()) << "with the Overview shown adding is always allowed";
}

TEST_F(ContentViewTest, DeletingAsksOnceWithTheRulesNamesAndThenLeavesTheirPage)
{
    show({tapRule(QStringLiteral("Work"), true)});
    clickRule(0);
    QTest::mouseClick(view->footer()->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(view->pendingDeletion());
    EXPECT_EQ(alert().text(), QStringLiteral("Delete \u201CWork\u201D?"));
    EXPECT_EQ(alert().informativeText(), QStringLiteral("This action cannot be undone."));
    EXPECT_EQ(alertButtonTexts(), (QStringList{"Cancel", "Delete Gesture"}));
    EXPECT_EQ(alert().buttonRole(alertButton(QStringLiteral("Delete Gesture"))), QMessageBox::AcceptRole);
    EXPECT_EQ(rules.store.rules().size(), 1) << "nothing goes before the user confirms";

    answerAlert(QStringLiteral("Delete Gesture"));
    EXPECT_TRUE(rules.store.rules().isEmpty());
    EXPECT_FALSE(view->pendingDeletion());
    EXPECT_EQ(view->selection(), SidebarSelection::overview());
    EXPECT_TRUE(showsPage<OverviewView>());
}

TEST_F(ContentViewTest, AnUnnamedRuleIsDeletedAsAnUntitledGesture)
{
    show({GestureRule{}});
    clickRule(0);
    QTest::keyClick(view->ruleList(), Qt::Key_Delete);
    EXPECT_EQ(alert().text(), QStringLiteral("Delete \u201CUntitled gesture\u201D?"));
}

TEST_F(ContentViewTest, SeveralRowsAreDeletedAfterOneAlertAndAThirdSelectedRuleStaysSelected)
{
    show({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3),
        tapRule(QStringLiteral("C"), true, 4)});
    clickRule(1);
    view->deleteRows({2, 0, 7});
    EXPECT_EQ(alert().text(), QStringLiteral("Delete 2 gestures?"));
    EXPECT_EQ(alertButtonTexts(), (QStringList{"Cancel", "Delete Gestures"}));
    answerAlert(QStringLiteral("Delete Gestures"));
    EXPECT_EQ(namesOf(rules.store.rules()), QStringList{"B"});
    EXPECT_EQ(view->selection(), SidebarSelection::gesture(rules.store.rules().at(0).id));
    EXPECT_EQ(view->ruleList()->currentIndex().row(), 0);

    view->deleteRows({5});
    EXPECT_FALSE(view->pendingDeletion()) << "offsets that match no rule ask nothing";
}

TEST_F(ContentViewTest, CancelDeletesNothingAndLeavesTheSelection)
{
    show({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3)});
    clickRule(1);
    const auto selected = view->selection();
    QTest::mouseClick(view->footer()->deleteButton(), Qt::LeftButton);
    answerAlert(QStringLiteral("Cancel"));
    EXPECT_EQ(namesOf(rules.store.rules()), (QStringList{"A", "B"}));
    EXPECT_EQ(view->selection(), selected);
    EXPECT_FALSE(view->pendingDeletion());
}

TEST_F(ContentViewTest, EnableAllSwitchesOnEveryReadyRule)
{
    show({tapRule(QStringLiteral("A"), false, 2), unfinishedRule(QStringLiteral("B")), tapRule(QStringLiteral("C"), true, 4)});
    QPushButton* enableAll = view->gesturesHeader()->enableAllButton();
    ASSERT_TRUE(enableAll->isEnabled());
    QTest::mouseClick(enableAll, Qt::LeftButton);
    EXPECT_TRUE(rules.store.rules().at(0).isEnabled);
    EXPECT_FALSE(rules.store.rules().at(1).isEnabled);
    EXPECT_FALSE(enableAll->isEnabled());
    EXPECT_EQ(view->ruleListModel()->ruleRow(0).marker(), RuleRow::Marker::none) << "the row follows at once";
}

TEST_F(ContentViewTest, DraggingARowReordersTheRulesAndTheSelectionFollowsItsRule)
{
    show({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3),
        tapRule(QStringLiteral("C"), true, 4)});
    clickRule(0);
    QAbstractItemModel* model = view->ruleList()->model();
    std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0)}));
    model->dropMimeData(dragged.get(), Qt::MoveAction, -1, 0, {});
    EXPECT_EQ(namesOf(rules.store.rules()), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(view->ruleList()->currentIndex().row(), 2);
    EXPECT_EQ(view->selection(), SidebarSelection::gesture(rules.store.rules().at(2).id));
}

TEST_F(ContentViewTest, ASelectedRuleOpensInTheEditorWhichStaysWhileItIsEdited)
{
    show({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3)});
    clickRule(1);
    auto* editor = qobject_cast<RuleEditor*>(view->detailPage());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->navigationTitle(), QStringLiteral("B"));
    EXPECT_EQ(editor->header()->nameLabel()->fullText(), QStringLiteral("B"));

    // Typing goes to the store at once; the page, and the field's focus, stay.
    editor->nameField()->setFocus();
    QTest::keyClicks(editor->nameField(), QStringLiteral("ee"));
    EXPECT_EQ(rules.store.rules().at(1).name, QStringLiteral("Bee"));
    EXPECT_EQ(view->detailPage(), editor);
    EXPECT_TRUE(view->ruleListModel()->index(1, 0).data(Qt::DisplayRole).toString().contains(QStringLiteral("Bee")));

    clickRule(0);
    auto* other = qobject_cast<RuleEditor*>(view->detailPage());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->navigationTitle(), QStringLiteral("A"));
}

TEST_F(ContentViewTest, ASelectedRuleThatVanishesLeavesTheEmptySelection)
{
    show({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3)});
    clickRule(0);
    rules.store.deleteRules({rules.store.rules().at(0).id});
    EXPECT_TRUE(showsPage<EmptyRuleSelection>());
    EXPECT_FALSE(view->footer()->deleteButton()->isEnabled());
    EXPECT_TRUE(view->footer()->addButton()->isEnabled());
    EXPECT_EQ(view->footer()->addButton()->toolTip(), QStringLiteral("Add a new gesture rule"));
    view->deleteSelectedRule();
    EXPECT_FALSE(view->pendingDeletion());
}

TEST_F(ContentViewTest, SettingsHighlightsNoRowAndFillsTheGear)
{
    show({tapRule(QStringLiteral("A"), true)});
    SidebarFooter& footer = *view->footer();
    EXPECT_EQ(ButtonStyle::symbolName(*footer.settingsButton()), QStringLiteral("gearshape"));
    EXPECT_EQ(footer.settingsButton()->toolTip(), QStringLiteral("Settings (Ctrl+,)"));
    QTest::mouseClick(footer.settingsButton(), Qt::LeftButton);
    EXPECT_EQ(view->selection(), SidebarSelection::settings());
    EXPECT_EQ(ButtonStyle::symbolName(*footer.settingsButton()), QStringLiteral("gearshape.fill"));
    EXPECT_TRUE(view->ruleList()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_TRUE(view->overviewList()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(footer.deleteButton()->isEnabled());
    view->select(SidebarSelection::overview());
    EXPECT_EQ(ButtonStyle::symbolName(*footer.settingsButton()), QStringLiteral("gearshape"));
    EXPECT_FALSE(footer.deleteButton()->isEnabled());
}

TEST_F(ContentViewTest, TheOverviewRowAndTheRulesAreOneSelectionByMouseAndKeyboard)
{
    show({tapRule(QStringLiteral("A"), true, 2), tapRule(QStringLiteral("B"), true, 3),
        tapRule(QStringLiteral("C"), true, 4)});
    QListView* overview = view->overviewList();
    QListView* list = view->ruleList();
    struct Step {
        const char* name;
        std::function<void()> act;
        QString selected; // the page shown and the one row highlighted
        QListView* focus;
    };
    const auto key = [](QListView* on, Qt::Key pressed) {
        return [on, pressed] { QTest::keyClick(on, pressed); };
    };
    const auto click = [&](int offset, Qt::KeyboardModifiers modifiers = {}) {
        return [&, offset, modifiers] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                list->visualRect(list->model()->index(offset, 0)).center());
        };
    };
    const Step steps[] = {
        {"click B", click(1), "B", list},
        {"Space on Overview", key(overview, Qt::Key_Space), "Overview", overview},
        {"click C", click(2), "C", list},
        {"Return on Overview", key(overview, Qt::Key_Return), "Overview", overview},
        {"Up on Overview", key(overview, Qt::Key_Up), "Overview", overview},
        {"Down from Overview", key(overview, Qt::Key_Down), "A", list},
        {"Down to B", key(list, Qt::Key_Down), "B", list},
        {"End", key(list, Qt::Key_End), "C", list},
        {"Home", key(list, Qt::Key_Home), "Overview", overview},
        {"End from Overview", key(overview, Qt::Key_End), "C", list},
        {"Up to B", key(list, Qt::Key_Up), "B", list},
        {"Ctrl-click on B keeps it", click(1, Qt::ControlModifier), "B", list},
        {"Up to A", key(list, Qt::Key_Up), "A", list},
        {"Up from A", key(list, Qt::Key_Up), "Overview", overview},
        {"Home on Overview", key(overview, Qt::Key_Home), "Overview", overview},
        {"click the Overview row", [&] {
             click(2)();
             QTest::mouseClick(overview->viewport(), Qt::LeftButton, {},
                 overview->visualRect(overview->model()->index(0, 0)).center());
         },
            "Overview", overview},
    };
    EXPECT_EQ(highlighted(), QStringList{"Overview"});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(shownPage(), step.selected);
        EXPECT_EQ(highlighted(), QStringList{step.selected});
        EXPECT_EQ(view->focusWidget(), step.focus);
    }

    // Settings highlights no row; a key on the rules picks a rule again.
    view->openSettings();
    EXPECT_EQ(highlighted(), QStringList());
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(shownPage(), "A");
    EXPECT_EQ(highlighted(), QStringList{"A"});
}

TEST_F(ContentViewTest, TheSettingsPageWorksOnTheWindowsServices)
{
    show({tapRule(QStringLiteral("A"), true)});
    QTest::mouseClick(view->footer()->settingsButton(), Qt::LeftButton);
    auto* page = qobject_cast<SettingsView*>(view->detailPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Settings"));
    QTest::mouseClick(page->generalSection()->recognitionSwitch(), Qt::LeftButton);
    EXPECT_FALSE(touchService->isGestureEnabled());
    QTest::mouseClick(page->actionCueSection()->enabledSwitch(), Qt::LeftButton);
    QTest::mouseClick(page->actionCueSection()->previewButton(), Qt::LeftButton);
    ASSERT_TRUE(presenter.panel());
    EXPECT_TRUE(presenter.panel()->isVisible());
    page->legalSupportSection()->row(CustomerResourceLink::support)->click();
    ASSERT_EQ(workspace.opened.size(), 1u);
    EXPECT_EQ(workspace.opened[0], QUrl(QStringLiteral("https://example.com/korvanta/support.html")));
    EXPECT_EQ(page->softwareUpdateSection()->versionLabel()->text(), QStringLiteral("Korvanta 1.0.0 (1)"));

    view->select(SidebarSelection::overview());
    EXPECT_TRUE(showsPage<OverviewView>());
}

TEST_F(ContentViewTest, ComingBackToTheApplicationReadsTheLoginItemAndKeepsThePage)
{
    show({tapRule(QStringLiteral("A"), true)});
    clickRule(0);
    const auto selected = view->selection();
    loginItems.currentStatus = LoginItemStatus::enabled;
    becomeActive();
    EXPECT_TRUE(launchAtLogin.isEnabled());
    EXPECT_EQ(view->selection(), selected);
}

// Space acts on the flat Enable All button and on the Overview row, so each
// shows when the keyboard is on it.
TEST_F(ContentViewTest, TheFlatEnableAllButtonAndTheOverviewRowShowTheKeyboardFocus)
{
    ContentView& window = show({tapRule(QStringLiteral("Copy"), false)});
    window.activateWindow();
    // As after a press of Tab: the focus is shown once the keyboard moves it.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    QWidget* enableAll = window.gesturesHeader()->enableAllButton();
    QListView* overview = window.overviewList();
    for (QWidget* target : {enableAll, static_cast<QWidget*>(overview)}) {
        SCOPED_TRACE(target->metaObject()->className());
        window.ruleList()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.ruleList()->hasFocus(); }));
        const QImage unfocused = target->grab().toImage();
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([target] { return target->hasFocus(); }));
        EXPECT_NE(target->grab().toImage(), unfocused);
    }
}

// A bordered quick action keeps its symbol and title off its border and apart
// from each other.
TEST_F(ContentViewTest, TheBorderedQuickActionsLeaveRoomAroundAndBetweenSymbolAndTitle)
{
    ContentView& window = show({tapRule(QStringLiteral("Copy"), false)});
    auto* overview = qobject_cast<OverviewView*>(window.detailPage());
    ASSERT_TRUE(overview);
    for (QPushButton* button : {overview->settingsButton(), overview->testButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        const int content = button->iconSize().width() + button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_GE(button->sizeHint().width(), content + 2 * 12 + 6);
    }
}

// The window over a rule store of the test's own, in `folder`, that found
// `stored` under the rule list's key when it was made.
class StoredRulesWindowTest : public ContentViewTest {
protected:
    ContentView& showStored(const QString& folder, const std::optional<QByteArray>& stored)
    {
        storedDefaults = std::make_unique<UserDefaults>(QStringLiteral("com.velmor.korvanta"), folder);
        if (stored)
            storedDefaults->setData(QStringLiteral("gestureRules.v1"), *stored);
        storedStore = std::make_unique<RuleStore>(*storedDefaults);
        view = std::make_unique<ContentView>(WindowEnvironment{*storedStore, *touchService, session, launchAtLogin,
                                                               updates, appearance, accessibility, defaults, actions,
                                                               bundle});
        view->show();
        return *view;
    }

    InlineNotice* storedRulesNotice()
    {
        auto* overview = qobject_cast<OverviewView*>(view->detailPage());
        EXPECT_TRUE(overview);
        return overview ? overview->storedRulesNotice() : nullptr;
    }

    QTemporaryDir folder;
    std::unique_ptr<UserDefaults> storedDefaults;
    std::unique_ptr<RuleStore> storedStore;
};

TEST_F(StoredRulesWindowTest, TheOverviewTellsHowManyStoredRulesCouldNotBeReadAndWhat)
{
    const QByteArray readable = encodeRuleList({tapRule(QStringLiteral("Works"), true)}).mid(1).chopped(1);
    const QByteArray newerKind = QByteArray(readable).replace("Works", "Mail").replace("middleClick", "sendEmail");
    showStored(folder.path(), "[" + readable + "," + newerKind + ",{\"name\":\"half a rule\"}]");
    EXPECT_EQ(namesOf(storedStore->rules()), QStringList{"Works"});
    InlineNotice* notice = storedRulesNotice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->title(), QStringLiteral("2 stored rules could not be read"));
    EXPECT_EQ(notice->detail(),
              QStringLiteral("Korvanta keeps them exactly as stored and never runs them. Rule 2: unknown action kind "
                             "\u201csendEmail\u201d. Rule 3: \u201cid\u201d is missing."));

    // It stays while the rules change, for the rules are still kept.
    storedStore->addRule();
    view->select(SidebarSelection::overview());
    ASSERT_TRUE(storedRulesNotice());
    EXPECT_FALSE(storedRulesNotice()->isHidden());

    QTemporaryDir one;
    showStored(one.path(), "[" + readable + "," + newerKind + "]");
    ASSERT_TRUE(storedRulesNotice());
    EXPECT_EQ(storedRulesNotice()->title(), QStringLiteral("1 stored rule could not be read"));
    EXPECT_TRUE(storedRulesNotice()->detail().startsWith(QStringLiteral("Korvanta keeps it exactly as stored")));

    QTemporaryDir whole;
    showStored(whole.path(), QByteArray("[{\"cut short"));
    ASSERT_TRUE(storedRulesNotice());
    EXPECT_FALSE(storedRulesNotice()->isHidden());
    EXPECT_EQ(storedRulesNotice()->title(), QStringLiteral("The stored rules could not be read"));
    EXPECT_TRUE(storedRulesNotice()->detail().contains(QStringLiteral("\u201cgestureRules.v1.unreadable\u201d in ")
                                                       + storedDefaults->filePath()))
        << storedRulesNotice()->detail().toStdString();

    QTemporaryDir fine;
    showStored(fine.path(), "[" + readable + "]");
    ASSERT_TRUE(storedRulesNotice());
    EXPECT_TRUE(storedRulesNotice()->isHidden());
}

TEST_F(StoredRulesWindowTest, AChangeThatCannotBeSavedIsToldUntilWritingWorksAgain)
{
    // The settings folder's place is taken by a plain file.
    const QString blocked = folder.filePath(QStringLiteral("korvanta"));
    showStored(blocked, std::nullopt);
    StorageNotices* notices = view->storageNotices();
    EXPECT_FALSE(notices->isVisible());
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    view->addRule();
    EXPECT_EQ(storedStore->rules().size(), 2) << "the program goes on from memory";
    EXPECT_TRUE(notices->isVisible());
    EXPECT_TRUE(notices->writeFailureNotice()->isVisible());
    EXPECT_EQ(notices->writeFailureNotice()->title(), QStringLiteral("Changes cannot be saved"));
    const QString detail = notices->writeFailureNotice()->detail();
    EXPECT_TRUE(detail.contains(blocked)) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("Not a directory"))) << detail.toStdString();
    // Whatever page is shown.
    view->openSettings();
    EXPECT_TRUE(notices->isVisible());

    ASSERT_TRUE(QFile::remove(blocked));
    storedStore->disableAllRules();
    EXPECT_FALSE(notices->isVisible()) << "the next change that can be written ends the notice";
    EXPECT_EQ(UserDefaults(QStringLiteral("com.velmor.korvanta"), blocked).dataValue(QStringLiteral("gestureRules.v1")),
              encodeRuleList(storedStore->rules()));
}

TEST_F(StoredRulesWindowTest, ASettingsFileThatWasResetIsToldWithTheKeptFilesPathUntilDismissed)
{
    QFile damaged(folder.filePath(QStringLiteral("com.velmor.korvanta.json")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"gesturesEnabled\": {\"bool\": tru");
    damaged.close();
    showStored(folder.path(), std::nullopt);
    const auto aside = storedDefaults->setAside();
    ASSERT_TRUE(aside);

    StorageNotices* notices = view->storageNotices();
    EXPECT_TRUE(notices->isVisible());
    EXPECT_FALSE(notices->writeFailureNotice()->isVisible());
    EXPECT_TRUE(notices->setAsideNotice()->isVisible());
    EXPECT_EQ(notices->setAsideNotice()->title(), QStringLiteral("Settings were reset"));
    EXPECT_EQ(notices->setAsideNotice()->detail(),
              QStringLiteral("The settings file could not be read, so Korvanta started again from its default "
                             "settings. The old file is kept at %1.")
                  .arg(aside->path));

    QTest::mouseClick(notices->dismissButton(), Qt::LeftButton);
    EXPECT_FALSE(notices->isVisible());
    storedStore->addRule();
    EXPECT_FALSE(notices->isVisible()) << "told once";
}

TEST_F(StoredRulesWindowTest, ASettingsFileOfAnotherUserIsToldAsNotUsedWithTheKeptFilesPath)
{
    const QString path = folder.filePath(QStringLiteral("com.velmor.korvanta.json"));
    QFile foreign(path);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("{\"shellCommandActionsEnabled.v1\": {\"bool\": true}}");
    foreign.close();
    if (::chown(QFile::encodeName(path).constData(), ::geteuid() + 4242, ::getegid()) != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    showStored(folder.path(), std::nullopt);
    const auto aside = storedDefaults->setAside();
    ASSERT_TRUE(aside);
    EXPECT_FALSE(storedDefaults->contains(QStringLiteral("shellCommandActionsEnabled.v1")));
    StorageNotices* notices = view->storageNotices();
    EXPECT_TRUE(notices->setAsideNotice()->isVisible());
    EXPECT_EQ(notices->setAsideNotice()->detail(),
              QStringLiteral("The settings file belonged to another user, so Korvanta did not use it and started "
                             "again from its default settings. The file is kept at %1.")
                  .arg(aside->path));
}

} // namespace
} // namespace korvanta
