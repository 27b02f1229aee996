#pragma once

#include "model/enum_table.h"

namespace korvanta {

// What a rule does, in the order the action picker lists them. The raw values
// are the stored form of a rule's action and must never change.
enum class ActionKind {
    unconfigured,
    keyboardShortcut,
    middleClick,
    closeWindow,
    openURL,
    openFileOrFolder,
    launchApplication,
    shellCommand,
    toggleConfigurationWindow,
    disableAllRules,
    adjustVolume,
};

inline constexpr std::array<EnumEntry<ActionKind>, 11> actionKindTable{{
    {ActionKind::unconfigured, "unconfigured", "Choose an action…"},
    {ActionKind::keyboardShortcut, "keyboardShortcut", "Keyboard shortcut"},
    {ActionKind::middleClick, "middleClick", "Middle mouse click"},
    {ActionKind::closeWindow, "closeWindow", "Close window"},
    {ActionKind::openURL, "openURL", "Open URL"},
    {ActionKind::openFileOrFolder, "openFileOrFolder", "Open file or folder"},
    {ActionKind::launchApplication, "launchApplication", "Launch application"},
    {ActionKind::shellCommand, "shellCommand", "Run shell command"},
    {ActionKind::toggleConfigurationWindow, "toggleConfigurationWindow", "Toggle configuration window"},
    {ActionKind::disableAllRules, "disableAllRules", "Disable all rules"},
    {ActionKind::adjustVolume, "adjustVolume", "Adjust system volume"},
}};

inline constexpr auto allActionKinds = allValues(actionKindTable);

constexpr std::string_view rawValue(ActionKind kind) { return entryOf(actionKindTable, kind).rawValue; }
constexpr std::string_view title(ActionKind kind) { return entryOf(actionKindTable, kind).title; }

constexpr std::optional<ActionKind> actionKindFromRawValue(std::string_view raw)
{
    return valueFromRawValue(actionKindTable, raw);
}

} // namespace korvanta
