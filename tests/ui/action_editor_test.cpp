#include "ui/action_editor.h"
#include "ui/app_theme.h"
#include "ui/application_action_editor.h"
#include "ui/file_action_editor.h"
#include "ui/inline_notice.h"
#include "ui/keyboard_shortcut_editor.h"
#include "ui/label_with_symbol.h"
#include "ui/open_panels.h"
#include "ui/rule_editor_action_section.h"
#include "ui/rule_editor_header.h"
#include "ui/styled_label.h"
#include "ui/shell_command_editor.h"

#include "rule_editor_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace korvanta {
namespace {

using ActionEditorTest = RuleEditorFixture;

ActionEditor* actionEditor(RuleEditor& page)
{
    return page.actionSection()->actionEditor();
}

// Answers the next modal file chooser once it is up: notes where it started
// and what it offers, then chooses `path`, or cancels without one.
struct ChooserAnswer {
    std::optional<QString> path;
    QString startFolder;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool answered = false;

    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answered = true;
            startFolder = dialog->directory().absolutePath();
            mode = dialog->fileMode();
            if (!path) {
                dialog->reject();
                return;
            }
            dialog->selectFile(*path);
            static_cast<QDialog*>(dialog)->accept();
        });
    }
};

TEST_F(ActionEditorTest, APresetWritesItsKeyThenReplacesTheModifiers)
{
    GestureAction action = shortcut(8, ShortcutModifiers::command | ShortcutModifiers::option);
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, action));
    KeyboardShortcutEditor* editor = actionEditor(page)->keyboardShortcut();
    EXPECT_EQ(editor->keyPicker()->currentText(), "C");

    // The menu is built when it opens, one submenu a category in menu order.
    QToolButton* button = editor->presetButton();
    EXPECT_EQ(button->text(), "Choose Preset");
    QAction* screenshot = nullptr;
    QStringList categories;
    QTimer::singleShot(0, [&] {
        for (QAction* category : editor->presetMenu()->actions()) {
            categories << category->iconText();
            for (QAction* entry : category->menu()->actions()) {
                if (entry->text().startsWith(QStringLiteral("Screenshot Screen  ")))
                    screenshot = entry;
            }
        }
        editor->presetMenu()->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QStringList expected;
    for (const std::string_view category : CommonMacShortcut::availableCategoryOrder())
        expected << toQString(category);
    EXPECT_EQ(categories, expected);
    ASSERT_NE(screenshot, nullptr);
    EXPECT_EQ(screenshot->text(), "Screenshot Screen  Print");

    screenshot->trigger();
    ASSERT_EQ(writes->count(), 2);
    EXPECT_EQ(written(0).action.keyCode, 105);
    EXPECT_EQ(written(0).action.modifiers, action.modifiers);
    EXPECT_EQ(written(1).action.keyCode, 105);
    EXPECT_TRUE(written(1).action.modifiers.isEmpty());
    EXPECT_EQ(editor->keyPicker()->currentText(), "Print");
    for (QCheckBox* toggle : editor->modifierToggles())
        EXPECT_FALSE(toggle->isChecked());
}

TEST_F(ActionEditorTest, EveryPresetMenuTitleIsShownAsWrittenAndReopeningKeepsNoOldSubmenu)
{
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, shortcut(8, ShortcutModifiers::command)));
    QMenu* menu = actionEditor(page)->keyboardShortcut()->presetMenu();
    QStringList written;
    for (const std::string_view category : CommonMacShortcut::availableCategoryOrder()) {
        written << toQString(category);
        for (const CommonMacShortcut& preset : CommonMacShortcut::all()) {
            if (preset.category == category)
                written << toQString(preset.title) + QStringLiteral("  ") + preset.summary();
        }
    }

    // Each opening builds the menu again.
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE(opening);
        emit menu->aboutToShow();
        QStringList shown;
        for (QAction* category : menu->actions()) {
            // Qt reads "&x" as the mark of an accelerator key, shown underlined without the "&".
            EXPECT_TRUE(QKeySequence::mnemonic(category->text()).isEmpty()) << category->text().toStdString();
            shown << category->iconText();
            for (QAction* entry : category->menu()->actions()) {
                EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty()) << entry->text().toStdString();
                shown << entry->iconText();
            }
        }
        EXPECT_EQ(shown, written);
        EXPECT_EQ(menu->findChildren<QMenu*>().size(), qsizetype(CommonMacShortcut::categoryOrder.size()))
            << "the submenus of earlier openings are gone";
    }
}

TEST_F(ActionEditorTest, TheKeyAndEachModifierWriteOnceAndTouchNothingElse)
{
    GestureAction action = shortcut(8, ShortcutModifiers::command);
    action.customCueLabel = QStringLiteral("Copy");
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, action));
    KeyboardShortcutEditor* editor = actionEditor(page)->keyboardShortcut();

    EXPECT_EQ(editor->keyPicker()->count(), 67);
    choose(editor->keyPicker(), QStringLiteral("Return"));
    EXPECT_EQ(writes->count(), 1);
    EXPECT_EQ(stored().action.keyCode, 36);
    EXPECT_EQ(stored().action.modifiers, ShortcutModifiers::command);

    QStringList labels;
    for (QCheckBox* toggle : editor->modifierToggles())
        labels << toggle->text();
    EXPECT_EQ(labels, (QStringList{"Ctrl", "Alt", "Shift", "Super", "Fn"}));
    EXPECT_TRUE(editor->modifierToggles()[0]->isChecked());

    QTest::mouseClick(editor->modifierToggles()[2], Qt::LeftButton);
    EXPECT_EQ(writes->count(), 2);
    EXPECT_EQ(stored().action.modifiers, ShortcutModifiers::command | ShortcutModifiers::shift);
    QTest::mouseClick(editor->modifierToggles()[0], Qt::LeftButton);
    EXPECT_EQ(writes->count(), 3);
    EXPECT_EQ(stored().action.modifiers, ShortcutModifiers::shift);
    EXPECT_EQ(page.header()->summaryLabel()->fullText(), "3 fingers · Single tap  →  Shift+Return");

    // No key keeps the modifiers; the rule is no longer complete.
    choose(editor->keyPicker(), QStringLiteral("Choose a key…"));
    EXPECT_EQ(stored().action.keyCode, std::nullopt);
    EXPECT_EQ(stored().action.modifiers, ShortcutModifiers::shift);
    EXPECT_EQ(stored().action.customCueLabel, QStringLiteral("Copy"));
    EXPECT_EQ(stored().action.kind, ActionKind::keyboardShortcut);
}

TEST_F(ActionEditorTest, TheWebAddressIsStoredAsTyped)
{
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::openURL)));
    QLineEdit* field = actionEditor(page)->webAddressField();
    ASSERT_TRUE(field->isVisibleTo(&page));
    EXPECT_TRUE(field->placeholderText().startsWith(QStringLiteral("https://")));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral(" example.org"));
    EXPECT_EQ(stored().action.value, " example.org");
    EXPECT_EQ(writes->count(), 12);
}

TEST_F(ActionEditorTest, AWebAddressThatWouldOpenNothingIsToldUnderTheFieldAndStoredAsTyped)
{
    struct Row {
        const char* typed;
        // Absent: the address opens, and nothing is told.
        const char* told;
    };
    const Row rows[] = {
        {"example.org/docs",
         "\u201cexample.org/docs\u201d has no scheme, so nothing opens. Begin it with https:// to open it in your "
         "web browser."},
        {"ftp://example.org/file",
         "Korvanta opens only http and https addresses in your web browser, and \u201cftp:\u201d is neither."},
        {"mailto:me@example.org",
         "Korvanta opens only http and https addresses in your web browser, and \u201cmailto:\u201d is neither."},
        {"https://exa mple.org", "\u201chttps://exa mple.org\u201d is not a web address Korvanta can read."},
        {"https://example.org/docs", nullptr},
        {"HTTP://example.org", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::openURL)));
        ActionEditor* editor = actionEditor(page);
        EXPECT_FALSE(editor->webAddressNotice()->isVisibleTo(&page)) << "a blank field tells nothing";
        editor->webAddressField()->setFocus();
        QTest::keyClicks(editor->webAddressField(), QString::fromUtf8(row.typed));
        EXPECT_EQ(stored().action.value, QString::fromUtf8(row.typed));
        EXPECT_EQ(editor->webAddressNotice()->isVisibleTo(&page), row.told != nullptr);
        if (row.told) {
            EXPECT_EQ(editor->webAddressNotice()->title(), QStringLiteral("Nothing will open"));
            EXPECT_EQ(editor->webAddressNotice()->detail(), QString::fromUtf8(row.told));
        }
    }
    // Another kind of action shows no web address notice.
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::openFileOrFolder, QStringLiteral("docs"))));
    EXPECT_FALSE(actionEditor(page)->webAddressNotice()->isVisibleTo(&page));
}

TEST_F(ActionEditorTest, TheFileChooserStartsAtHomeAndWritesThePlainPath)
{
    QTemporaryDir chosenFolder;
    const QString file = chosenFolder.filePath(QStringLiteral("notes.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::openFileOrFolder, "~/typed")));
    FileActionEditor* editor = actionEditor(page)->file();
    EXPECT_EQ(editor->pathField()->text(), "~/typed");
    EXPECT_EQ(editor->pathField()->placeholderText(), "~/Documents or /path/to/file");

    ChooserAnswer cancel;
    cancel.arm();
    QTest::mouseClick(editor->chooseButton(), Qt::LeftButton);
    EXPECT_TRUE(cancel.answered);
    EXPECT_EQ(cancel.startFolder, QDir::homePath());
    EXPECT_EQ(writes->count(), 0);

    for (const QString& path : {file, chosenFolder.path()}) {
        SCOPED_TRACE(path.toStdString());
        ChooserAnswer choice;
        choice.path = path;
        choice.arm();
        QTest::mouseClick(editor->chooseButton(), Qt::LeftButton);
        EXPECT_EQ(choice.startFolder, QDir::homePath());
        EXPECT_EQ(stored().action.value, path);
        EXPECT_EQ(editor->pathField()->text(), path);
    }
}

TEST_F(ActionEditorTest, TheApplicationChooserOffersApplicationsAndKeepsTheArguments)
{
    GestureAction launch = actionOf(ActionKind::launchApplication);
    launch.applicationArguments = QStringList{QStringLiteral("--new-window")};
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, launch));
    ApplicationActionEditor* editor = actionEditor(page)->application();
    EXPECT_EQ(editor->pathField()->placeholderText(), "/usr/share/applications/app.desktop");

    QTemporaryDir folder;
    const QString entry = folder.filePath(QStringLiteral("editor.desktop"));
    QFile(entry).open(QIODevice::WriteOnly);
    ChooserAnswer choice;
    choice.path = entry;
    choice.arm();
    QTest::mouseClick(editor->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(choice.startFolder, QString::fromLatin1(OpenPanel::applicationsFolder));
    EXPECT_EQ(choice.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(stored().action.value, entry);
    EXPECT_EQ(stored().action.applicationArguments, launch.applicationArguments);
}

TEST_F(ActionEditorTest, ArgumentsAreAddedEditedAndRemovedOneEntryAtATime)
{
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::launchApplication, "/usr/bin/xterm")));
    ApplicationActionEditor* editor = actionEditor(page)->application();
    ASSERT_TRUE(editor->addArgumentButton()->isVisibleTo(&page));

    QTest::mouseClick(editor->addArgumentButton(), Qt::LeftButton);
    EXPECT_EQ(stored().action.applicationArguments, QStringList{QString()});
    QTest::mouseClick(editor->addArgumentButton(), Qt::LeftButton);
    QTest::mouseClick(editor->addArgumentButton(), Qt::LeftButton);
    ASSERT_EQ(editor->argumentFields().size(), 3);
    const QStringList typed{QStringLiteral("-e"), QStringLiteral("top -d 1"), QStringLiteral("third")};
    for (int index = 0; index < 3; ++index) {
        editor->argumentFields()[index]->setFocus();
        QTest::keyClicks(editor->argumentFields()[index], typed[index]);
    }
    EXPECT_EQ(stored().action.applicationArguments, typed);
    EXPECT_EQ(editor->argumentFields()[1]->placeholderText(), "Argument 2");
    EXPECT_EQ(editor->removeButtons()[2]->accessibleName(), "Remove argument 3");

    QTest::mouseClick(editor->removeButtons()[1], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stored().action.applicationArguments, (QStringList{QStringLiteral("-e"), QStringLiteral("third")}));
    ASSERT_EQ(editor->argumentFields().size(), 2);
    EXPECT_EQ(editor->argumentFields()[1]->text(), "third");
    EXPECT_EQ(editor->argumentFields()[1]->placeholderText(), "Argument 2");

    // An emptied entry stays; out of range is ignored; the last one leaves no list.
    editor->argumentFields()[0]->clear();
    editor->setApplicationArgument(0, QString());
    EXPECT_EQ(stored().action.applicationArguments, (QStringList{QString(), QStringLiteral("third")}));
    const qsizetype before = writes->count();
    editor->setApplicationArgument(5, QStringLiteral("x"));
    editor->removeApplicationArgument(-1);
    EXPECT_EQ(writes->count(), before);
    EXPECT_EQ(editor->applicationArgument(9), QString());
    QTest::mouseClick(editor->removeButtons()[1], Qt::LeftButton);
    QTest::mouseClick(editor->removeButtons()[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stored().action.applicationArguments, std::nullopt);
    EXPECT_TRUE(editor->argumentFields().isEmpty());
}

TEST_F(ActionEditorTest, AShellCommandIsStoredOnlyOnceAcknowledged)
{
    setShellCommandsEnabled(true);
    GestureRule rule = ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::shellCommand, "open ."));
    RuleEditor& page = edit(rule);
    ShellCommandEditor* editor = actionEditor(page)->shellCommand();
    QPlainTextEdit* field = editor->commandField();

    // The stored command fills the draft as the field comes on screen.
    EXPECT_EQ(editor->state(), ShellCommandEditor::State::drafting);
    EXPECT_EQ(editor->draft(), "open .");
    EXPECT_EQ(field->toPlainText(), "open .");
    EXPECT_EQ(editor->permissionsNotice()->title(), "Runs with your permissions");
    EXPECT_EQ(editor->permissionsNotice()->detail(),
        QStringLiteral("Korvanta runs this exact command through %1 -lc with your user permissions. It can modify or "
                       "delete files, launch programs, and communicate over the network. Review the command carefully "
                       "and use only commands you trust.")
            .arg(QFileInfo::exists(QStringLiteral("/bin/zsh")) ? "/bin/zsh" : "/bin/sh"));
    EXPECT_EQ(editor->saveButton()->text(), "I Understand — Save Command");

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("  "));
    EXPECT_EQ(writes->count(), 0);
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("ls "));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(stored().action.value, "open .");

    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_EQ(writes->count(), 2);
    EXPECT_EQ(written(0).action.value, "  \nls ");
    EXPECT_FALSE(written(0).action.isShellCommandAcknowledged());
    EXPECT_EQ(written(1).action.value, "  \nls ");
    EXPECT_TRUE(written(1).action.isShellCommandAcknowledged());
    EXPECT_EQ(editor->state(), ShellCommandEditor::State::acknowledged);
    EXPECT_TRUE(editor->acknowledgedLabel()->isVisibleTo(&page));
    EXPECT_FALSE(editor->saveButton()->isVisibleTo(&page));

    // Acknowledged, every keystroke is stored and stays acknowledged.
    QTest::keyClicks(field, QStringLiteral("-l"));
    EXPECT_EQ(stored().action.value, "  \nls -l");
    EXPECT_TRUE(stored().action.isShellCommandAcknowledged());
    EXPECT_EQ(writes->count(), 4);
}

TEST_F(ActionEditorTest, WithShellCommandsOffTheCommandIsLockedWhateverItsState)
{
    GestureAction acknowledged = actionOf(ActionKind::shellCommand, "make");
    acknowledged.shellCommandAcknowledged = true;
    for (const GestureAction& action : {acknowledged, actionOf(ActionKind::shellCommand, "draft")}) {
        SCOPED_TRACE(action.value.toStdString());
        setShellCommandsEnabled(false);
        RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, action));
        ShellCommandEditor* editor = actionEditor(page)->shellCommand();
        EXPECT_EQ(editor->state(), ShellCommandEditor::State::locked);
        EXPECT_FALSE(editor->commandField()->isEnabled());
        EXPECT_EQ(editor->commandField()->toPlainText(), action.value);
        EXPECT_TRUE(editor->disabledNotice()->isVisibleTo(&page));
        EXPECT_EQ(editor->disabledNotice()->title(), "Shell commands are disabled");
        EXPECT_EQ(editor->disabledNotice()->color(), AppTheme::red(editor->disabledNotice()->palette()));
        EXPECT_FALSE(editor->saveButton()->isVisibleTo(&page));
        EXPECT_FALSE(editor->acknowledgedLabel()->isVisibleTo(&page));
        EXPECT_TRUE(editor->permissionsNotice()->isVisibleTo(&page));

        // Turned on in Settings, the page unlocks at once.
        setShellCommandsEnabled(true);
        EXPECT_TRUE(editor->commandField()->isEnabled());
        EXPECT_FALSE(editor->disabledNotice()->isVisibleTo(&page));
        store.setRules({});
    }
}

TEST_F(ActionEditorTest, ACommandFieldGrowsFromTwoToFiveLines)
{
    setShellCommandsEnabled(true);
    RuleEditor& page = edit(ruleWith(GestureKind::singleTap, 3, actionOf(ActionKind::shellCommand)));
    QPlainTextEdit* field = actionEditor(page)->shellCommand()->commandField();
    const int twoLines = field->height();
    field->setFocus();
    auto typeLines = [field](const QStringList& lines) {
        for (const QString& line : lines) {
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClicks(field, line);
        }
    };
    QTest::keyClicks(field, QStringLiteral("a"));
    typeLines({QStringLiteral("b"), QStringLiteral("c")});
    const int threeLines = field->height();
    EXPECT_GT(threeLines, twoLines);
    typeLines({QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")});
    const int capped = field->height();
    EXPECT_GT(capped, threeLines);
    typeLines({QStringLiteral("h")});
    EXPECT_EQ(field->height(), capped);
}

} // namespace
} // namespace korvanta
