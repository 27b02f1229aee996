#include "model/gesture_action.h"
#include "model/shell_command_settings.h"

#include "gesture_action_builders.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include <string>

namespace korvanta {
namespace {

using K = ActionKind;
using M = ShortcutModifiers;

TEST(ActionKind, RawValuesAndTitlesInDeclarationOrder)
{
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"unconfigured", "Choose an action\u2026"},
        {"keyboardShortcut", "Keyboard shortcut"},
        {"middleClick", "Middle mouse click"},
        {"closeWindow", "Close window"},
        {"openURL", "Open URL"},
        {"openFileOrFolder", "Open file or folder"},
        {"launchApplication", "Launch application"},
        {"shellCommand", "Run shell command"},
        {"toggleConfigurationWindow", "Toggle configuration window"},
        {"disableAllRules", "Disable all rules"},
        {"adjustVolume", "Adjust system volume"},
    };
    ASSERT_EQ(allActionKinds.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(std::string(rows[i].first));
        EXPECT_EQ(rawValue(allActionKinds[i]), rows[i].first);
        EXPECT_EQ(title(allActionKinds[i]), rows[i].second);
        EXPECT_EQ(actionKindFromRawValue(rows[i].first), allActionKinds[i]);
    }
    for (const char* raw : {"", "OpenURL", "openUrl", "shell_command", "middleclick"}) {
        SCOPED_TRACE(raw);
        EXPECT_FALSE(actionKindFromRawValue(raw));
    }
}

TEST(GestureAction, DefaultsAndEquality)
{
    const GestureAction a;
    EXPECT_EQ(a.kind, K::unconfigured);
    EXPECT_FALSE(a.keyCode);
    EXPECT_TRUE(a.modifiers.isEmpty());
    EXPECT_TRUE(a.value.isEmpty());
    EXPECT_FALSE(a.applicationArguments);
    EXPECT_FALSE(a.customCueLabel);
    EXPECT_FALSE(a.shellCommandAcknowledged);

    // An absent list and an empty one are different actions.
    GestureAction withEmptyList = a;
    withEmptyList.applicationArguments = QStringList{};
    EXPECT_NE(a, withEmptyList);
    GestureAction acknowledgedFalse = a;
    acknowledgedFalse.shellCommandAcknowledged = false;
    EXPECT_NE(a, acknowledgedFalse);
    const QSet<GestureAction> set{a, withEmptyList, acknowledgedFalse, GestureAction{}};
    EXPECT_EQ(set.size(), 3);
}

TEST(GestureAction, ReadinessAndSummary)
{
    GestureAction unacknowledged = actionOf(K::shellCommand, QStringLiteral("say hi"));
    GestureAction acknowledged = unacknowledged;
    acknowledged.shellCommandAcknowledged = true;
    GestureAction acknowledgedBlank = actionOf(K::shellCommand, QStringLiteral(" \n"));
    acknowledgedBlank.shellCommandAcknowledged = true;
    GestureAction explicitlyUnacknowledged = unacknowledged;
    explicitlyUnacknowledged.shellCommandAcknowledged = false;
    GestureAction keylessShortcut = actionOf(K::keyboardShortcut);
    keylessShortcut.modifiers = M::command;

    struct Row {
        const char* name;
        GestureAction action;
        bool configured;
        QString summary;
    };
    const Row rows[] = {
        {"unconfigured", GestureAction{}, false, QStringLiteral("No action")},
        {"key code 0 without modifiers", shortcut(0, M{}), true, QStringLiteral("A")},
        {"shortcut with modifiers", shortcut(3, M::control | M::function), true, QStringLiteral("Super+Fn+F")},
        {"shortcut without a key", keylessShortcut, false, QStringLiteral("Not configured")},
        {"middle click", actionOf(K::middleClick), true, QStringLiteral("Middle click")},
        {"close window", actionOf(K::closeWindow), true, QStringLiteral("Close window")},
        {"toggle window", actionOf(K::toggleConfigurationWindow), true, QStringLiteral("Show or hide Korvanta")},
        {"disable all", actionOf(K::disableAllRules), true, QStringLiteral("Disable every rule")},
        {"volume", actionOf(K::adjustVolume), true, QStringLiteral("Slide up/down to adjust volume")},
        {"url of three spaces", actionOf(K::openURL, QStringLiteral("   ")), false, QStringLiteral("   ")},
        {"empty url", actionOf(K::openURL), false, QStringLiteral("Not configured")},
        {"url untrimmed", actionOf(K::openURL, QStringLiteral(" https://x.test ")), true,
         QStringLiteral(" https://x.test ")},
        {"file path with tilde", actionOf(K::openFileOrFolder, QStringLiteral("~/Documents")), true,
         QStringLiteral("~/Documents")},
        {"application of a tab", actionOf(K::launchApplication, QStringLiteral("\t")), false, QStringLiteral("\t")},
        {"application", actionOf(K::launchApplication, QStringLiteral("/usr/bin/app")), true,
         QStringLiteral("/usr/bin/app")},
        {"shell command not acknowledged", unacknowledged, false, QStringLiteral("say hi")},
        {"shell command acknowledged false", explicitlyUnacknowledged, false, QStringLiteral("say hi")},
        {"shell command acknowledged", acknowledged, true, QStringLiteral("say hi")},
        {"blank acknowledged command", acknowledgedBlank, false, QStringLiteral(" \n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.action.isConfigured(), row.configured);
        EXPECT_EQ(row.action.summary(), row.summary);
    }
}

TEST(GestureAction, KeyboardCueLabel)
{
    auto withCue = [](GestureAction a, QString cue) {
        a.customCueLabel = std::move(cue);
        return a;
    };
    GestureAction notShortcut = withCue(actionOf(K::middleClick), QStringLiteral("Cue"));
    notShortcut.keyCode = 8;
    notShortcut.modifiers = M::command;
    GestureAction keyless = withCue(actionOf(K::keyboardShortcut), QStringLiteral("Cue"));

    struct Row {
        const char* name;
        GestureAction action;
        std::optional<QString> label;
    };
    const Row rows[] = {
        {"preset wins over the cue text", withCue(shortcut(8, M::command), QStringLiteral("Mine")),
         QStringLiteral("Copy")},
        {"trimmed cue text", withCue(shortcut(10, M::command), QStringLiteral("  Mine \n")), QStringLiteral("Mine")},
        {"key label without cue text", shortcut(10, M::command), QStringLiteral("Ctrl+Key 10")},
        {"key label under a blank cue text", withCue(shortcut(10, M::command), QStringLiteral("\n\n")),
         QStringLiteral("Ctrl+Key 10")},
        {"tiling preset", shortcut(123, M::control), QStringLiteral("Tile Left Half")},
        {"not a shortcut", notShortcut, std::nullopt},
        {"no key code", keyless, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.action.keyboardCueLabel(), row.label);
    }

    EXPECT_FALSE(withCue(GestureAction{}, QStringLiteral("\n\r\n")).resolvedCustomCueLabel());
    EXPECT_EQ(withCue(GestureAction{}, QStringLiteral(" a b ")).resolvedCustomCueLabel(), QStringLiteral("a b"));
    EXPECT_FALSE(GestureAction{}.resolvedCustomCueLabel());
}

TEST(GestureAction, ResolvedApplicationArguments)
{
    GestureAction launch = actionOf(K::launchApplication, QStringLiteral("/usr/bin/app"));
    EXPECT_TRUE(launch.resolvedApplicationArguments().isEmpty());
    launch.applicationArguments = QStringList{QStringLiteral("-a"), QString(), QStringLiteral(" ")};
    EXPECT_EQ(launch.resolvedApplicationArguments(), (QStringList{QStringLiteral("-a"), QStringLiteral(" ")}));

    GestureAction url = launch;
    url.kind = K::openURL;
    EXPECT_TRUE(url.resolvedApplicationArguments().isEmpty());
}

class ShellCommandSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir directory;
    UserDefaults defaults{QStringLiteral("com.velmor.korvanta"), directory.path()};
};

TEST_F(ShellCommandSettingsTest, SwitchDecidesOnlyForShellCommands)
{
    GestureAction command = actionOf(K::shellCommand, QStringLiteral("true"));
    command.shellCommandAcknowledged = true;
    const GestureAction middle = actionOf(K::middleClick);

    EXPECT_FALSE(ShellCommandSettings::isEnabled(defaults));
    EXPECT_FALSE(ShellCommandSettings::permits(command, defaults));
    EXPECT_TRUE(ShellCommandSettings::permits(middle, defaults));

    // A value of another type is no switch.
    defaults.setString(QStringLiteral("shellCommandActionsEnabled.v1"), QStringLiteral("true"));
    EXPECT_FALSE(ShellCommandSettings::isEnabled(defaults));
    EXPECT_FALSE(ShellCommandSettings::permits(command, defaults));

    defaults.setBool(QStringLiteral("shellCommandActionsEnabled.v1"), true);
    EXPECT_TRUE(ShellCommandSettings::isEnabled(defaults));
    EXPECT_TRUE(ShellCommandSettings::permits(command, defaults));
    // Readiness is the executor's concern, not the switch's.
    GestureAction unacknowledged = command;
    unacknowledged.shellCommandAcknowledged.reset();
    EXPECT_TRUE(ShellCommandSettings::permits(unacknowledged, defaults));

    defaults.setBool(QStringLiteral("shellCommandActionsEnabled.v1"), false);
    EXPECT_FALSE(ShellCommandSettings::permits(command, defaults));
    EXPECT_TRUE(ShellCommandSettings::permits(middle, defaults));
    EXPECT_EQ(ShellCommandSettings::enabledKey, "shellCommandActionsEnabled.v1");
}

} // namespace
} // namespace korvanta
