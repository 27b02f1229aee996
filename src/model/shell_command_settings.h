#pragma once

#include "platform/defaults/user_defaults.h"

#include <string_view>

namespace korvanta {

struct GestureAction;

// The global switch that allows shell-command actions at all. It is read at
// the moment of use, so a change on the settings page applies at once.
namespace ShellCommandSettings {

inline constexpr std::string_view enabledKey = "shellCommandActionsEnabled.v1";

// The Boolean under `enabledKey`; absent (or of another type) is off.
bool isEnabled(const UserDefaults& defaults);

// Every action but a shell command is permitted; a shell command only while
// the switch is on.
bool permits(const GestureAction& action, const UserDefaults& defaults);

} // namespace ShellCommandSettings

} // namespace korvanta
