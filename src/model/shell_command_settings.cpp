#include "model/shell_command_settings.h"

#include "model/gesture_action.h"
#include "model/to_qstring.h"

namespace korvanta::ShellCommandSettings {

bool isEnabled(const UserDefaults& defaults)
{
    return defaults.boolValue(toQString(enabledKey)).value_or(false);
}

bool permits(const GestureAction& action, const UserDefaults& defaults)
{
    return action.kind != ActionKind::shellCommand || isEnabled(defaults);
}

} // namespace korvanta::ShellCommandSettings
