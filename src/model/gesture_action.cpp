#include "model/gesture_action.h"

#include "model/common_mac_shortcut.h"
#include "model/optional_hash.h"
#include "model/shortcut_key.h"
#include "model/to_qstring.h"

namespace korvanta {

namespace {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString valueOrNotConfigured(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("Not configured") : value;
}

} // namespace

bool GestureAction::isConfigured() const
{
    switch (kind) {
    case ActionKind::unconfigured:
        return false;
    case ActionKind::keyboardShortcut:
        return keyCode.has_value();
    case ActionKind::middleClick:
    case ActionKind::closeWindow:
    case ActionKind::toggleConfigurationWindow:
    case ActionKind::disableAllRules:
    case ActionKind::adjustVolume:
        return true;
    case ActionKind::openURL:
    case ActionKind::openFileOrFolder:
    case ActionKind::launchApplication:
        return !isBlank(value);
    case ActionKind::shellCommand:
        return isShellCommandAcknowledged() && !isBlank(value);
    }
    return false;
}

QString GestureAction::summary() const
{
    switch (kind) {
    case ActionKind::unconfigured:
        return QStringLiteral("No action");
    case ActionKind::keyboardShortcut:
        return keyCode ? ShortcutKey::label(*keyCode, modifiers) : QStringLiteral("Not configured");
    case ActionKind::middleClick:
        return QStringLiteral("Middle click");
    case ActionKind::closeWindow:
        return QStringLiteral("Close window");
    case ActionKind::openURL:
    case ActionKind::openFileOrFolder:
    case ActionKind::launchApplication:
    case ActionKind::shellCommand:
        return valueOrNotConfigured(value);
    case ActionKind::toggleConfigurationWindow:
        return QStringLiteral("Show or hide Korvanta");
    case ActionKind::disableAllRules:
        return QStringLiteral("Disable every rule");
    case ActionKind::adjustVolume:
        return QStringLiteral("Slide up/down to adjust volume");
    }
    return {};
}

std::optional<QString> GestureAction::resolvedCustomCueLabel() const
{
    if (!customCueLabel)
        return std::nullopt;
    QString trimmed = customCueLabel->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> GestureAction::keyboardCueLabel() const
{
    if (kind != ActionKind::keyboardShortcut || !keyCode)
        return std::nullopt;
    if (const auto presetTitle = CommonMacShortcut::actionTitle(*keyCode, modifiers))
        return toQString(*presetTitle);
    if (auto custom = resolvedCustomCueLabel())
        return custom;
    return ShortcutKey::label(*keyCode, modifiers);
}

QStringList GestureAction::resolvedApplicationArguments() const
{
    QStringList arguments;
    if (kind != ActionKind::launchApplication || !applicationArguments)
        return arguments;
    for (const QString& argument : *applicationArguments) {
        if (!argument.isEmpty())
            arguments.append(argument);
    }
    return arguments;
}

size_t qHash(const GestureAction& action, size_t seed) noexcept
{
    seed = qHashMulti(seed, static_cast<int>(action.kind), action.modifiers, action.value);
    seed = hashOptional(action.keyCode, seed);
    seed = hashOptional(action.applicationArguments, seed);
    seed = hashOptional(action.customCueLabel, seed);
    return hashOptional(action.shellCommandAcknowledged, seed);
}

} // namespace korvanta
