#include "actions/action_cue_presenter.h"
#include "actions/action_cue_settings.h"
#include "actions/action_executor.h"
#include "actions/app_action_notifier.h"
#include "model/shell_command_settings.h"

#include "fake_accessibility.h"
#include "fake_input_event_poster.h"
#include "fake_keyboard_layout.h"
#include "fake_workspace.h"
#include "gesture_action_builders.h"
#include "virtual_scheduler.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace korvanta {
namespace {

using Posted = FakeInputEventPoster::Posted;
using Kind = AccessibilityElementKind;
constexpr auto down = KeyTransition::down;
constexpr auto up = KeyTransition::up;
constexpr ProcessId otherApplication = 4242;

GestureAction shellCommand(QString command, bool acknowledged = true)
{
    GestureAction action = actionOf(ActionKind::shellCommand, std::move(command));
    action.shellCommandAcknowledged = acknowledged;
    return action;
}

// Every layer an action reaches, faked: another application in front with no
// tiling menu, the US layout, the cue switched on and shell commands allowed.
class ActionExecutorTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_accessibility.frontmost = otherApplication;
        m_layout.characters = FakeKeyboardLayout::usLetters();
        m_defaults.setBool(ActionCueSettings::enabledKey, true);
        m_defaults.setBool(QString::fromLatin1(ShellCommandSettings::enabledKey.data()), true);
    }

    void execute(const GestureAction& action, int steps = 0, bool showsCue = false,
                 std::optional<QString> message = std::nullopt)
    {
        ActionExecutor::execute(m_environment, action, steps, showsCue, message);
    }

    ActionCueView* cue() const
    {
        ActionCuePanel* panel = m_presenter.panel();
        return panel && panel->isVisible() ? panel->content() : nullptr;
    }

    bool nothingRan() const
    {
        return m_input.posted.empty() && m_workspace.opened.empty() && m_workspace.launched.empty()
            && m_started.empty() && m_accessibility.requests.empty() && m_prompts == 0;
    }

    // The tiling command's item in the frontmost application's Window menu.
    AccessibilityElement offerTilingItem(const char* identifier)
    {
        const AccessibilityElement application{Kind::application, otherApplication};
        const AccessibilityElement bar{Kind::menuBar, otherApplication};
        const AccessibilityElement item{Kind::menuItem, otherApplication, 0, 2};
        m_accessibility.setAttribute(application, "AXMenuBar", AttributeResult::of(bar));
        m_accessibility.setAttribute(bar, "AXChildren", AttributeResult::of(std::vector<AccessibilityElement>{item}));
        m_accessibility.setAttribute(item, "AXIdentifier", AttributeResult::of(QString::fromLatin1(identifier)));
        m_accessibility.setAttribute(item, "AXEnabled", AttributeResult::of(true));
        m_accessibility.setAction(item, "AXPress");
        return item;
    }

    struct Started {
        QString program;
        QStringList arguments;
    };

    QTemporaryDir m_directory;
    UserDefaults m_defaults{QStringLiteral("executor"), m_directory.path()};
    VirtualScheduler m_scheduler;
    FakeInputEventPoster m_input;
    FakeAccessibility m_accessibility;
    FakeWorkspace m_workspace;
    FakeKeyboardLayout m_layout;
    ActionCuePresenter m_presenter{m_scheduler, m_defaults, m_workspace};
    AppActionNotifier m_appActions;
    int m_prompts = 0;
    std::vector<Started> m_started;
    std::function<void()> m_onStart;
    ActionEnvironment m_environment{
        m_input,
        m_accessibility,
        m_workspace,
        m_layout,
        m_presenter,
        m_appActions,
        m_defaults,
        m_scheduler,
        [this] { ++m_prompts; },
        [this](const QString& program, const QStringList& arguments) {
            if (m_onStart)
                m_onStart();
            m_started.push_back({program, arguments});
        },
    };
};

TEST_F(ActionExecutorTest, UnconfiguredOrForbiddenActionsRunNothingAndShowNoCue)
{
    GestureAction noKey = actionOf(ActionKind::keyboardShortcut);
    struct Row {
        const char* name;
        GestureAction action;
        bool shellCommandsEnabled;
    };
    const Row rows[] = {
        {"unconfigured", actionOf(ActionKind::unconfigured), true},
        {"a shortcut without a key", noKey, true},
        {"a blank web address", actionOf(ActionKind::openURL, QStringLiteral("   ")), true},
        {"an unacknowledged shell command", shellCommand(QStringLiteral("true"), false), true},
        {"a shell command while they are switched off", shellCommand(QStringLiteral("true")), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_defaults.setBool(QString::fromLatin1(ShellCommandSettings::enabledKey.data()), row.shellCommandsEnabled);
        execute(row.action, 0, true, QStringLiteral("cue"));
        EXPECT_TRUE(nothingRan());
        EXPECT_EQ(m_presenter.panel(), nullptr);
    }
}

TEST_F(ActionExecutorTest, TheCueShowsBeforeTheAction)
{
    bool cueWasUp = false;
    m_onStart = [&] { cueWasUp = cue() && cue()->label() == QStringLiteral("Backup"); };
    execute(shellCommand(QStringLiteral("backup")), 0, true, QStringLiteral("Backup"));
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_TRUE(cueWasUp);
}

TEST_F(ActionExecutorTest, TheCueShowsAlsoWhenTheActionThenDoesNothing)
{
    struct Row {
        const char* name;
        GestureAction action;
        int steps;
        bool trusted;
        const char* label;
    };
    const Row rows[] = {
        {"a refused scheme", actionOf(ActionKind::openURL, QStringLiteral("ftp://example.com")), 0, true,
         "Open web address"},
        {"zero volume steps", actionOf(ActionKind::adjustVolume), 0, true, "Volume up"},
        {"a middle click without permission", actionOf(ActionKind::middleClick), 0, false, "Middle click"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_accessibility.trusted = row.trusted;
        execute(row.action, row.steps, true);
        ASSERT_TRUE(cue());
        EXPECT_EQ(cue()->label().toStdString(), row.label);
        EXPECT_TRUE(m_input.posted.empty());
        EXPECT_TRUE(m_workspace.opened.empty());
    }
}

TEST_F(ActionExecutorTest, NoCueUnlessTheRuleAsksForIt)
{
    execute(actionOf(ActionKind::middleClick));
    EXPECT_EQ(m_presenter.panel(), nullptr);
    EXPECT_EQ(m_input.posted.size(), 2u);
}

TEST_F(ActionExecutorTest, ShortcutsPostTheirEventsInOrderWithFlagsOnTheKeyOnly)
{
    struct Row {
        const char* name;
        GestureAction action;
        std::vector<Posted> expected;
    };
    const std::uint64_t fnArrow = 0x800000 | 0x200000;
    const std::uint64_t controlShift = 0x40000 | 0x20000;
    const Row rows[] = {
        {"fn with an arrow (Home)",
         shortcut(123, ShortcutModifiers::function),
         {FakeInputEventPoster::functionKey(down), FakeInputEventPoster::key(123, down, fnArrow),
          FakeInputEventPoster::key(123, up, fnArrow), FakeInputEventPoster::functionKey(up)}},
        {"control, shift and T",
         shortcut(17, ShortcutModifiers::control | ShortcutModifiers::shift),
         {FakeInputEventPoster::key(17, down, controlShift), FakeInputEventPoster::key(17, up, controlShift)}},
        {"an arrow without fn carries the numeric-pad flag",
         shortcut(126, ShortcutModifiers{}),
         {FakeInputEventPoster::key(126, down, 0x200000), FakeInputEventPoster::key(126, up, 0x200000)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_input.posted.clear();
        execute(row.action);
        EXPECT_EQ(m_input.posted, row.expected);
    }
}

TEST_F(ActionExecutorTest, ALetterIsPostedAtTheKeyThatTypesItOnTheCurrentLayout)
{
    (*m_layout.characters)[6] = QStringLiteral("y");
    (*m_layout.characters)[16] = QStringLiteral("z");
    execute(shortcut(6, ShortcutModifiers::command));
    const std::vector<Posted> expected{FakeInputEventPoster::key(16, down, 0x100000),
                                       FakeInputEventPoster::key(16, up, 0x100000)};
    EXPECT_EQ(m_input.posted, expected);
}

TEST_F(ActionExecutorTest, TilingShortcutsGoThroughTheWindowMenuFirst)
{
    const GestureAction tileLeft = shortcut(123, ShortcutModifiers::control);
    const AccessibilityElement item = offerTilingItem("_zoomLeft:");
    execute(tileLeft);
    ASSERT_EQ(m_accessibility.performed().size(), 1u);
    EXPECT_EQ(m_accessibility.performed()[0].element, item);
    EXPECT_TRUE(m_input.posted.empty());
}

TEST_F(ActionExecutorTest, TilingShortcutsArePostedAsKeysWhenTheMenuFails)
{
    const GestureAction tileLeft = shortcut(123, ShortcutModifiers::control);
    offerTilingItem("_zoomRight:");
    execute(tileLeft);
    EXPECT_TRUE(m_accessibility.performed().empty());
    // Super+Left, which GNOME and KDE Plasma tile with themselves.
    const std::uint64_t flags = 0x40000 | 0x200000;
    const std::vector<Posted> expected{FakeInputEventPoster::key(123, down, flags),
                                       FakeInputEventPoster::key(123, up, flags)};
    EXPECT_EQ(m_input.posted, expected);
}

TEST_F(ActionExecutorTest, WithoutPermissionInputActionsPromptAndPostNothing)
{
    m_accessibility.trusted = false;
    execute(shortcut(8, ShortcutModifiers::command));
    execute(actionOf(ActionKind::middleClick));
    execute(actionOf(ActionKind::adjustVolume), 2);
    execute(actionOf(ActionKind::closeWindow));
    EXPECT_EQ(m_prompts, 4);
    EXPECT_TRUE(m_input.posted.empty());
    EXPECT_TRUE(m_accessibility.performed().empty());
}

TEST_F(ActionExecutorTest, WithoutPermissionATilingShortcutPromptsOnceWhenItsKeysArePosted)
{
    m_accessibility.trusted = false;
    offerTilingItem("_zoomLeft:");
    execute(shortcut(123, ShortcutModifiers::control));
    EXPECT_EQ(m_prompts, 1);
    EXPECT_TRUE(m_accessibility.requests.empty()) << "the menu bar is not searched without trust";
    EXPECT_TRUE(m_input.posted.empty());
}

TEST_F(ActionExecutorTest, MiddleClickPressesAndReleasesTheMiddleButton)
{
    execute(actionOf(ActionKind::middleClick));
    const std::vector<Posted> expected{FakeInputEventPoster::middleButton(down), FakeInputEventPoster::middleButton(up)};
    EXPECT_EQ(m_input.posted, expected);
}

TEST_F(ActionExecutorTest, VolumeStepsAreThatManyPressAndReleasePairs)
{
    execute(actionOf(ActionKind::adjustVolume), -3);
    std::vector<Posted> expected;
    for (int i = 0; i < 3; ++i) {
        expected.push_back(FakeInputEventPoster::volume(VolumeKey::lower, down));
        expected.push_back(FakeInputEventPoster::volume(VolumeKey::lower, up));
    }
    EXPECT_EQ(m_input.posted, expected);

    m_input.posted.clear();
    execute(actionOf(ActionKind::adjustVolume), 2);
    expected.clear();
    for (int i = 0; i < 2; ++i) {
        expected.push_back(FakeInputEventPoster::volume(VolumeKey::raise, down));
        expected.push_back(FakeInputEventPoster::volume(VolumeKey::raise, up));
    }
    EXPECT_EQ(m_input.posted, expected);
}

// An edge slide completes at most 40 steps in one frame; a count beyond it
// is a fault upstream and must not hold the program in a loop of key presses.
TEST_F(ActionExecutorTest, OneCallPostsAtMostTheStepsOfOneEdgeSlideFrame)
{
    struct Row {
        int steps;
        VolumeKey key;
        std::size_t presses;
    };
    const Row rows[] = {
        {40, VolumeKey::raise, 40},
        {41, VolumeKey::raise, 40},
        {-1000, VolumeKey::lower, 40},
        {std::numeric_limits<int>::max(), VolumeKey::raise, 40},
        {std::numeric_limits<int>::min(), VolumeKey::lower, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.steps);
        m_input.posted.clear();
        execute(actionOf(ActionKind::adjustVolume), row.steps);
        ASSERT_EQ(m_input.posted.size(), 2 * row.presses);
        EXPECT_EQ(m_input.posted.front(), FakeInputEventPoster::volume(row.key, down));
    }
}

TEST_F(ActionExecutorTest, OnlyWebAddressesOfTheWebSchemesAreOpened)
{
    struct Row {
        const char* value;
        bool opened;
    };
    const Row rows[] = {
        {"https://example.com/page", true},
        {"HTTPS://example.com", true},
        {"http://example.com", true},
        {"ftp://example.com", false},
        {"example.com", false},
        {"mailto:someone@example.com", false},
        {"https://exa mple.com", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        m_workspace.opened.clear();
        execute(actionOf(ActionKind::openURL, QString::fromLatin1(row.value)));
        ASSERT_EQ(m_workspace.opened.size(), row.opened ? 1u : 0u);
        if (row.opened) {
            EXPECT_EQ(m_workspace.opened[0].host(), QStringLiteral("example.com"));
        }
    }
}

TEST_F(ActionExecutorTest, FilePathsAreTildeExpandedAndStandardisedBeforeTheyAreOpened)
{
    struct Row {
        QString value;
        QString expected;
    };
    const QString home = QDir::homePath();
    const Row rows[] = {
        {QStringLiteral("~/Documents"), home + QStringLiteral("/Documents")},
        {QStringLiteral("~"), home},
        {QStringLiteral("~/Documents/../Downloads/./report.pdf"), home + QStringLiteral("/Downloads/report.pdf")},
        {QStringLiteral("/srv/data/../shared/"), QStringLiteral("/srv/shared")},
        {QStringLiteral("/tmp/~notes"), QStringLiteral("/tmp/~notes")},
        // Above the root there is nothing to climb to.
        {QStringLiteral("/../etc/hosts"), QStringLiteral("/etc/hosts")},
        {QStringLiteral("/../../.."), QStringLiteral("/")},
        {QStringLiteral("~") + QStringLiteral("/..").repeated(home.count(QLatin1Char('/')) + 2) + QStringLiteral("/x"),
         QStringLiteral("/x")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value.toStdString());
        m_workspace.opened.clear();
        execute(actionOf(ActionKind::openFileOrFolder, row.value));
        ASSERT_EQ(m_workspace.opened.size(), 1u);
        EXPECT_TRUE(m_workspace.opened[0].isLocalFile());
        EXPECT_EQ(m_workspace.opened[0].toLocalFile(), row.expected);
    }
}

TEST_F(ActionExecutorTest, ApplicationsLaunchWithTheirArgumentsWithoutTheEmptyOnes)
{
    GestureAction launch = actionOf(ActionKind::launchApplication, QStringLiteral("~/Applications/Editor.desktop"));
    launch.applicationArguments = QStringList{QStringLiteral("-a"), QString(), QStringLiteral(" "),
                                              QStringLiteral("two words")};
    execute(launch);
    ASSERT_EQ(m_workspace.launched.size(), 1u);
    EXPECT_EQ(m_workspace.launched[0].path, QDir::homePath() + QStringLiteral("/Applications/Editor.desktop"));
    EXPECT_EQ(m_workspace.launched[0].arguments,
              (QStringList{QStringLiteral("-a"), QStringLiteral(" "), QStringLiteral("two words")}));
}

TEST_F(ActionExecutorTest, ShellCommandsRunExactlyAsStoredThroughALoginShell)
{
    execute(shellCommand(QStringLiteral("  echo 'a  b' > out.txt \n")));
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].program, ActionExecutor::shellProgram());
    EXPECT_EQ(m_started[0].arguments, (QStringList{QStringLiteral("-lc"), QStringLiteral("  echo 'a  b' > out.txt \n")}));
    EXPECT_EQ(ActionExecutor::shellProgram(),
              QFile::exists(QStringLiteral("/bin/zsh")) ? QStringLiteral("/bin/zsh") : QStringLiteral("/bin/sh"));

    m_started.clear();
    execute(shellCommand(QStringLiteral(" \t\n ")));
    EXPECT_TRUE(m_started.empty());
}

TEST_F(ActionExecutorTest, TheProgramsOwnActionsAreAnnouncedWithTheirKind)
{
    QSignalSpy spy(&m_appActions, &AppActionNotifier::appActionRequested);
    execute(actionOf(ActionKind::toggleConfigurationWindow));
    execute(actionOf(ActionKind::disableAllRules));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<ActionKind>(), ActionKind::toggleConfigurationWindow);
    EXPECT_EQ(spy.at(1).at(0).value<ActionKind>(), ActionKind::disableAllRules);
    EXPECT_TRUE(nothingRan());
    EXPECT_STREQ(AppActionNotifier::notificationName, "com.velmor.korvanta.appActionRequested");
}

TEST_F(ActionExecutorTest, CloseWindowPressesTheFrontmostWindowsCloseButton)
{
    const AccessibilityElement application{Kind::application, otherApplication};
    const AccessibilityElement window{Kind::window, otherApplication, 77};
    const AccessibilityElement button{Kind::closeButton, otherApplication, 77};
    m_accessibility.setAttribute(application, "AXFocusedWindow", AttributeResult::of(window));
    m_accessibility.setAttribute(window, "AXRole", AttributeResult::of(QStringLiteral("AXWindow")));
    m_accessibility.setAttribute(window, "AXCloseButton", AttributeResult::of(button));
    m_accessibility.setAttribute(button, "AXEnabled", AttributeResult::of(true));
    m_accessibility.setAction(button, "AXPress");
    execute(actionOf(ActionKind::closeWindow));
    ASSERT_EQ(m_accessibility.performed().size(), 1u);
    EXPECT_EQ(m_accessibility.performed()[0].element, button);
    EXPECT_EQ(m_prompts, 0);
}

} // namespace
} // namespace korvanta
