#include "actions/action_cue_settings.h"
#include "actions/action_cue_view.h"
#include "actions/action_executor.h"
#include "engine/multitouch_support_contact_provider.h"
#include "model/action_kind.h"
#include "model/anchor_corner.h"
#include "model/common_mac_shortcut.h"
#include "model/draw_pattern.h"
#include "model/edge_slide_side.h"
#include "model/gesture_kind.h"
#include "model/shell_command_settings.h"
#include "model/shortcut_key.h"
#include "model/system_gesture_warning_checker.h"
#include "model/tap_waiting_interval.h"
#include "model/to_qstring.h"
#include "platform/accessibility/accessibility_prompt.h"
#include "ui/advanced_actions_settings_section.h"
#include "ui/capsule_badge.h"
#include "ui/content_view.h"
#include "ui/editor_section_header.h"
#include "ui/gesture_test_sheet.h"
#include "ui/gesture_type_choice.h"
#include "ui/inline_notice.h"
#include "ui/overview_metric.h"
#include "ui/overview_view.h"
#include "ui/settings_view.h"
#include "ui/toggle_switch.h"

#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QtTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace korvanta {
namespace {

// Names of another desktop's places, keys, features and paths, which no text
// the program shows may carry. A word matches only whole, so "docked" is not
// "Dock"; letter case matters only in paths, as it does on this system.
struct ForeignTerm {
    const char* text;
    bool wholeWord = true;
    bool anyCase = true;
};
const ForeignTerm foreignTerms[] = {
    {"macOS"},
    {"System Settings"},
    {"Finder"},
    {"Spotlight"},
    {"Launchpad"},
    {"Mission Control"},
    {"Expos\u00e9", false},
    {"iCloud", false},
    {"AirDrop"},
    {"Dock"},
    {"Force Touch", false},
    {"Force Click", false},
    {"Look Up"},
    {"Smart Zoom"},
    {"\u2318", false},
    {"\u2325", false},
    {"\u2303", false},
    {"Globe"},
    {"/Applications", false, false},
    {"zsh", false},
    {"trackpad", false},
};

// The first foreign term in `text`. The shell the commands really run in may
// be named, by its path and in the cue that runs it.
std::optional<QString> foreignTermIn(QString text)
{
    static const QList<QPair<QString, QRegularExpression>> patterns = [] {
        QList<QPair<QString, QRegularExpression>> list;
        for (const ForeignTerm& term : foreignTerms) {
            const QString name = QString::fromUtf8(term.text);
            const QString escaped = QRegularExpression::escape(name);
            list.append({name, QRegularExpression(term.wholeWord ? QStringLiteral("\\b%1\\b").arg(escaped) : escaped,
                                                  term.anyCase ? QRegularExpression::CaseInsensitiveOption
                                                               : QRegularExpression::NoPatternOption)});
        }
        return list;
    }();
    if (ActionExecutor::shellProgram() == QLatin1String("/bin/zsh")) {
        text.remove(QStringLiteral("/bin/zsh"));
        text.remove(QStringLiteral("Run zsh command"));
    }
    for (const auto& [name, pattern] : patterns) {
        if (text.contains(pattern))
            return name;
    }
    return std::nullopt;
}

// Every text that windows show or hand to assistive technology: labels, buttons, fields and their placeholders, pop-up entries,
// list rows, tool tips, accessible names and descriptions, the windows' titles,
// and the entries of their menus.
class ShownTexts {
public:
    // What `root` shows now: its widgets on screen, scrolled into view or not.
    // Reading a widget may build a menu anew and delete the old submenus, so
    // the widgets are held weakly while they are read.
    void addWidgetTree(QWidget* root)
    {
        addWidget(root);
        for (const QPointer<QWidget>& widget : guarded(root->findChildren<QWidget*>())) {
            if (widget && widget->isVisible())
                addWidget(widget);
        }
    }

    static QList<QPointer<QWidget>> guarded(const QList<QWidget*>& widgets)
    {
        return {widgets.cbegin(), widgets.cend()};
    }

    void add(const QString& text, const QString& where)
    {
        if (!text.isEmpty() && !m_texts.contains(text))
            m_texts.insert(text, where);
    }

    // Each text that names a foreign term, with where it was seen.
    QStringList foreign() const
    {
        QStringList found;
        for (auto entry = m_texts.cbegin(); entry != m_texts.cend(); ++entry) {
            if (const auto term = foreignTermIn(entry.key()))
                found.append(QStringLiteral("%1 names \u201C%2\u201D: %3").arg(entry.value(), *term, entry.key()));
        }
        found.sort();
        return found;
    }

    bool contains(const QString& text) const { return m_texts.contains(text); }

private:
    void addWidget(QWidget* widget)
    {
        const QString where = QString::fromLatin1(widget->metaObject()->className());
        add(widget->windowTitle(), where);
        add(widget->toolTip(), where);
        add(widget->statusTip(), where);
        add(widget->whatsThis(), where);
        add(widget->accessibleName(), where);
        add(widget->accessibleDescription(), where);
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget)) {
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Help})
                add(accessible->text(kind), where);
        }
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label->text(), where);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text(), where);
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            add(field->placeholderText(), where);
        if (auto* field = qobject_cast<QPlainTextEdit*>(widget))
            add(field->placeholderText(), where);
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            add(box->text(), where);
            add(box->informativeText(), where);
        }
        if (auto* notice = qobject_cast<InlineNotice*>(widget)) {
            add(notice->title(), where);
            add(notice->detail(), where);
        }
        if (auto* header = qobject_cast<EditorSectionHeader*>(widget)) {
            add(header->title(), where);
            add(header->subtitle(), where);
        }
        if (auto* badge = qobject_cast<CapsuleBadge*>(widget))
            add(badge->text(), where);
        if (auto* metric = qobject_cast<OverviewMetric*>(widget))
            add(metric->label(), where);
        if (auto* cue = qobject_cast<ActionCueView*>(widget))
            add(cue->label(), where);
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int row = 0; row < box->count(); ++row) {
                add(box->itemText(row), where);
                add(box->itemData(row, Qt::ToolTipRole).toString(), where);
                add(box->itemData(row, Qt::AccessibleTextRole).toString(), where);
            }
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            addModel(*view->model(), where);
        for (QAction* action : widget->actions())
            addAction(action, where);
        // A pop-up menu built as it opens, as the preset menu is.
        if (auto* button = qobject_cast<QToolButton*>(widget); button && button->menu()) {
            emit button->menu()->aboutToShow();
            addAction(button->menu()->menuAction(), where);
        }
        if (auto* menu = qobject_cast<QMenu*>(widget))
            add(menu->title(), where);
    }

    void addModel(const QAbstractItemModel& model, const QString& where)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                     int(Qt::AccessibleDescriptionRole), int(Qt::StatusTipRole), int(Qt::WhatsThisRole)})
                add(model.data(index, role).toString(), where);
        }
    }

    void addAction(QAction* action, const QString& where)
    {
        add(action->text(), where);
        add(action->toolTip(), where);
        add(action->statusTip(), where);
        if (QMenu* menu = action->menu()) {
            add(menu->title(), where);
            for (QAction* entry : menu->actions())
                addAction(entry, where);
        }
    }

    // Each text once, with the kind of widget it was first seen in.
    QHash<QString, QString> m_texts;
};

TEST(ShownTexts, TheCheckFindsForeignWordsInAnyCaseAndPathsAsWritten)
{
    struct Row {
        const char* text;
        std::optional<QString> term;
    };
    const Row rows[] = {
        {"Touchpad listening", std::nullopt},
        {"Trackpad listening", QStringLiteral("trackpad")},
        {"Contacts in the four TRACKPAD corners", QStringLiteral("trackpad")},
        {"Change it in System Settings \u2192 Trackpad", QStringLiteral("System Settings")},
        {"Show or Hide Dock", QStringLiteral("Dock")},
        {"The icon stays docked in the tray", std::nullopt},
        {"Both normal clicks and Force Clicks match", QStringLiteral("Force Click")},
        {"\u21E7\u23184", QStringLiteral("\u2318")},
        {"/Applications/App.app", QStringLiteral("/Applications")},
        {"/usr/share/applications/app.desktop", std::nullopt},
        {"Folders open in the file manager", std::nullopt},
        {"Run zsh command", ActionExecutor::shellProgram() == QLatin1String("/bin/zsh")
                                ? std::nullopt
                                : std::optional(QStringLiteral("zsh"))},
        {"through /bin/zsh with your macOS user permissions", QStringLiteral("macOS")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(foreignTermIn(QString::fromUtf8(row.text)), row.term);
    }
}

TEST(ShownTexts, TheModelsTitlesWarningsAndProviderTextsSpeakOfThisDesktop)
{
    ShownTexts texts;
    for (const GestureKind kind : allGestureKinds)
        texts.add(toQString(title(kind)), QStringLiteral("gesture kind"));
    for (const GestureTypeChoice choice : allGestureTypeChoices)
        texts.add(toQString(title(choice)), QStringLiteral("gesture type"));
    for (const ActionKind kind : allActionKinds)
        texts.add(toQString(title(kind)), QStringLiteral("action kind"));
    for (const EdgeSlideSide side : allEdgeSlideSides)
        texts.add(toQString(title(side)), QStringLiteral("edge side"));
    for (const AnchorCorner corner : allAnchorCorners)
        texts.add(toQString(title(corner)), QStringLiteral("corner"));
    for (const DrawPattern pattern : allDrawPatterns)
        texts.add(toQString(title(pattern)), QStringLiteral("pattern"));
    for (const TapWaitingInterval interval : allTapWaitingIntervals)
        texts.add(toQString(title(interval)), QStringLiteral("tap waiting interval"));
    for (const std::string_view category : CommonMacShortcut::categoryOrder)
        texts.add(toQString(category), QStringLiteral("preset category"));
    for (const CommonMacShortcut& preset : CommonMacShortcut::all()) {
        texts.add(toQString(preset.title), QStringLiteral("preset"));
        texts.add(preset.summary(), QStringLiteral("preset summary"));
    }
    for (const ShortcutKeyChoice& choice : ShortcutKey::choices)
        texts.add(toQString(choice.name), QStringLiteral("key"));
    for (const ShortcutModifiers modifier : ShortcutKey::modifierOrder)
        texts.add(ShortcutKey::modifierName(modifier), QStringLiteral("modifier"));

    const std::optional<std::int64_t> fingerCounts[] = {std::nullopt, 1, 2, 3, 4, 5};
    int warnings = 0;
    for (const GestureKind kind : allGestureKinds) {
        for (const std::optional<std::int64_t> fingers : fingerCounts) {
            GestureRule rule;
            rule.gesture = kind;
            rule.fingerCount = fingers;
            if (const auto warning = SystemGestureWarningChecker::warning(rule)) {
                ++warnings;
                texts.add(toQString(warning->title), QStringLiteral("warning title"));
                texts.add(toQString(warning->detail), QStringLiteral("warning detail"));
                EXPECT_TRUE(toQString(warning->detail).endsWith(QStringLiteral(" in your desktop's touchpad settings.")))
                    << warning->detail;
            }
        }
    }
    EXPECT_GT(warnings, 0);

    auto provider = MultitouchSupportContactProvider::create(QStringLiteral("/nonexistent/libkorvanta-multitouch.so"),
                                                             [] { return TouchpadAccess::absent; });
    provider->start();
    texts.add(provider->status().reason(), QStringLiteral("contact provider"));
    EXPECT_TRUE(provider->status().reason().contains(QStringLiteral("libkorvanta-multitouch.so")));

    const QStringList foreign = texts.foreign();
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
}

// The configuration window in each of its states, with every kind of rule and
// action, the alerts and sheets it opens and the cue of every action.
class ShownTextsWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        defaults.setBool(toQString(ShellCommandSettings::enabledKey), true);
        defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), true);
        accessibility.trusted = false;
    }

    // A rule of each gesture kind, with two and with three fingers where the
    // kind counts them, and a rule of each action kind.
    static QList<GestureRule> everyKindOfRule()
    {
        QList<GestureRule> list;
        for (const GestureKind kind : allGestureKinds) {
            for (const int fingers : {2, 3}) {
                GestureRule rule;
                rule.name = toQString(title(kind));
                rule.gesture = kind;
                rule.fingerCount = fingers;
                rule.edgeSlideSide = EdgeSlideSide::left;
                rule.anchorCorner = AnchorCorner::bottomRight;
                rule.drawPattern = DrawPattern::circleClockwise;
                rule.action.kind = ActionKind::middleClick;
                list.append(rule);
            }
        }
        for (const ActionKind kind : allActionKinds) {
            GestureRule rule;
            rule.name = toQString(title(kind));
            rule.gesture = GestureKind::singleTap;
            rule.fingerCount = 5;
            rule.action.kind = kind;
            if (kind == ActionKind::shellCommand)
                rule.action.value = QStringLiteral("true");
            if (kind == ActionKind::keyboardShortcut) {
                rule.action.keyCode = 8;
                rule.action.modifiers = ShortcutModifiers::command | ShortcutModifiers::shift;
            }
            list.append(rule);
        }
        return list;
    }

    // What the window and every window of the program show now.
    void collect()
    {
        QApplication::processEvents();
        for (const QPointer<QWidget>& window : ShownTexts::guarded(QApplication::topLevelWidgets())) {
            if (window && window->isVisible())
                texts.addWidgetTree(window);
        }
    }

    ShownTexts texts;
};

TEST_F(ShownTextsWindowTest, TheWindowInEveryStateSpeaksOfThisDesktop)
{
    rules.store.setRules(everyKindOfRule());
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral("/nonexistent/libkorvanta-multitouch.so"),
                                                             [] { return TouchpadAccess::absent; });
    provider->start();
    ContentView view(environment());
    view.resize(ContentView::minimumWidth, ContentView::minimumHeight);
    view.show();

    // The Overview and the status bar in every state of the touchpad, with
    // synthetic input out of reach.
    for (const TrackpadContactProviderStatus& status :
         {TrackpadContactProviderStatus::stopped(), TrackpadContactProviderStatus::listening(), provider->status()}) {
        touchService->stop();
        startListening(status);
        view.select(SidebarSelection::overview());
        collect();
    }
    touchService->setGestureEnabled(false);
    collect();
    touchService->setGestureEnabled(true);
    startListening();
    EXPECT_TRUE(texts.contains(QStringLiteral("Touchpad listening")));

    // The explanation that synthetic input is out of reach.
    auto* overview = qobject_cast<OverviewView*>(view.detailPage());
    ASSERT_TRUE(overview);
    QTest::mouseClick(overview->allowButton(), Qt::LeftButton);
    collect();
    EXPECT_TRUE(texts.contains(QStringLiteral("X display with XTEST needed")));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(window))
            window->close();
    }

    // The gesture test, waiting and after a detection.
    QTest::mouseClick(overview->testButton(), Qt::LeftButton);
    collect();
    twoFingerTap();
    collect();
    ASSERT_TRUE(overview->gestureTestSheet());
    overview->gestureTestSheet()->close();

    // Every rule's editor, and the cue its action shows.
    for (const GestureRule& rule : rules.store.rules()) {
        view.select(SidebarSelection::gesture(rule.id));
        collect();
        presenter.show(rule.action, 1, std::nullopt);
        collect();
    }

    // The settings page with shell commands allowed, then not, then asked for again.
    view.select(SidebarSelection::settings());
    collect();
    auto* settings = qobject_cast<SettingsView*>(view.detailPage());
    ASSERT_TRUE(settings);
    ToggleSwitch* shellCommands = settings->advancedActionsSection()->shellCommandsSwitch();
    settings->ensureWidgetVisible(shellCommands);
    QTest::mouseClick(shellCommands, Qt::LeftButton);
    collect();
    QTest::mouseClick(shellCommands, Qt::LeftButton);
    ASSERT_TRUE(settings->advancedActionsSection()->shellCommandWarning());
    collect();
    settings->advancedActionsSection()->shellCommandWarning()->close();

    // The walk reached the warnings, the preset menu, the shell notice and the cues.
    EXPECT_TRUE(texts.contains(QStringLiteral("May conflict with Middle Click")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Files")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Runs with your permissions")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Disable every rule")));
    const QStringList foreign = texts.foreign();
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace korvanta
