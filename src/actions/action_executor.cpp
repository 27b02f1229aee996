#include "actions/action_executor.h"

#include "actions/action_cue_presenter.h"
#include "actions/app_action_notifier.h"
#include "actions/keyboard_layout_resolver.h"
#include "actions/tilde_expansion.h"
#include "actions/web_address.h"
#include "actions/window_close_executor.h"
#include "actions/window_tiling_executor.h"
#include "model/shell_command_settings.h"
#include "model/shortcut_key.h"
#include "platform/accessibility/accessibility.h"
#include "platform/accessibility/accessibility_prompt.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/scheduler.h"
#include "platform/input/input_event_poster.h"
#include "platform/keyboard/keyboard_layout.h"
#include "platform/workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>

namespace korvanta {

namespace {

bool isTrustedOrPrompt(const ActionEnvironment& environment)
{
    if (environment.accessibility.isTrusted())
        return true;
    if (environment.showAccessibilityPrompt)
        environment.showAccessibilityPrompt();
    return false;
}

void postKey(const ActionEnvironment& environment, std::uint16_t code, std::uint64_t flags,
             bool postsFunctionKeyTransition)
{
    if (!isTrustedOrPrompt(environment))
        return;
    InputEventPoster& input = environment.input;
    // Back to back, without delays; an event that cannot be posted is skipped.
    if (postsFunctionKeyTransition)
        input.postFunctionKey(KeyTransition::down);
    input.postKey(code, KeyTransition::down, flags);
    input.postKey(code, KeyTransition::up, flags);
    if (postsFunctionKeyTransition)
        input.postFunctionKey(KeyTransition::up);
}

void postVolumeKeys(const ActionEnvironment& environment, int steps)
{
    if (!isTrustedOrPrompt(environment))
        return;
    const VolumeKey key = steps > 0 ? VolumeKey::raise : VolumeKey::lower;
    // Bounded before it is negated, which the most negative count would not survive.
    const int bound = ActionExecutor::maximumVolumeSteps;
    const int presses = steps > 0 ? std::min(steps, bound) : -std::max(steps, -bound);
    for (int press = 0; press < presses; ++press) {
        environment.input.postVolumeKey(key, KeyTransition::down);
        environment.input.postVolumeKey(key, KeyTransition::up);
    }
}

void performKeyboardShortcut(const ActionEnvironment& environment, const GestureAction& action)
{
    if (!action.keyCode)
        return;
    const std::uint16_t storedCode = *action.keyCode;
    if (const auto command = windowTilingMenuCommandFromKey(storedCode, action.modifiers)) {
        if (WindowTilingExecutor::execute(*command, environment.accessibility, environment.clock))
            return;
    }
    const std::uint16_t code =
        KeyboardLayoutResolver::keyCode(ShortcutKey::name(storedCode), storedCode, environment.keyboardLayout);
    postKey(environment, code, ShortcutKey::eventFlags(code, action.modifiers),
            ShortcutKey::requiresFunctionKeyTransition(code, action.modifiers));
}

void performMiddleClick(const ActionEnvironment& environment)
{
    if (!isTrustedOrPrompt(environment))
        return;
    environment.input.postMiddleButton(KeyTransition::down);
    environment.input.postMiddleButton(KeyTransition::up);
}

void openURL(const ActionEnvironment& environment, const QString& value)
{
    const auto address = resolvedWebAddress(value);
    if (const auto* url = std::get_if<QUrl>(&address))
        environment.workspace.open(*url);
}

// Dot and double-dot components resolved in the text of the path, as the user
// typed it, before anything looks at the disk. The parent of the root is the
// root, so double dots that climb above it are dropped as well.
QString standardizedPath(const QString& path)
{
    QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    while (clean == QLatin1String("/..") || clean.startsWith(QLatin1String("/../")))
        clean.remove(0, 3);
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

void openFileOrFolder(const ActionEnvironment& environment, const QString& value)
{
    environment.workspace.open(QUrl::fromLocalFile(standardizedPath(expandingTildeInPath(value))));
}

void launchApplication(const ActionEnvironment& environment, const GestureAction& action)
{
    const QString path = QDir::current().absoluteFilePath(expandingTildeInPath(action.value));
    environment.workspace.openApplication(path, action.resolvedApplicationArguments());
}

void runShellCommand(const ActionEnvironment& environment, const GestureAction& action)
{
    if (!action.isShellCommandAcknowledged())
        return;
    if (action.value.trimmed().isEmpty())
        return;
    if (environment.startDetachedProcess)
        environment.startDetachedProcess(ActionExecutor::shellProgram(), {QStringLiteral("-lc"), action.value});
}

} // namespace

namespace ActionExecutor {

void execute(const ActionEnvironment& environment, const GestureAction& action, int adjustmentSteps,
             bool showsActionCue, const std::optional<QString>& visualCueMessage)
{
    if (!action.isConfigured())
        return;
    if (!ShellCommandSettings::permits(action, environment.defaults))
        return;
    if (showsActionCue)
        environment.cuePresenter.show(action, adjustmentSteps, visualCueMessage);

    switch (action.kind) {
    case ActionKind::unconfigured:
        return;
    case ActionKind::keyboardShortcut:
        performKeyboardShortcut(environment, action);
        return;
    case ActionKind::middleClick:
        performMiddleClick(environment);
        return;
    case ActionKind::closeWindow:
        if (isTrustedOrPrompt(environment))
            WindowCloseExecutor::execute(environment.accessibility);
        return;
    case ActionKind::openURL:
        openURL(environment, action.value);
        return;
    case ActionKind::openFileOrFolder:
        openFileOrFolder(environment, action.value);
        return;
    case ActionKind::launchApplication:
        launchApplication(environment, action);
        return;
    case ActionKind::shellCommand:
        runShellCommand(environment, action);
        return;
    case ActionKind::toggleConfigurationWindow:
    case ActionKind::disableAllRules:
        environment.appActions.post(action.kind);
        return;
    case ActionKind::adjustVolume:
        if (adjustmentSteps != 0)
            postVolumeKeys(environment, adjustmentSteps);
        return;
    }
}

bool requestAccessibilityPermission(Accessibility& accessibility)
{
    const bool trusted = accessibility.isTrusted();
    if (!trusted)
        showAccessibilityPrompt();
    return trusted;
}

bool hasAccessibilityPermission(Accessibility& accessibility)
{
    return accessibility.isTrusted();
}

QString shellProgram()
{
    static const QString program = QFileInfo::exists(QStringLiteral("/bin/zsh")) ? QStringLiteral("/bin/zsh")
                                                                                   : QStringLiteral("/bin/sh");
    return program;
}

void startDetachedInBackground(const QString& program, const QStringList& arguments)
{
    // The work item captures only the command line; nothing shared is touched
    // off the main thread.
    QThreadPool::globalInstance()->start([program, arguments] { QProcess::startDetached(program, arguments); });
}

} // namespace ActionExecutor

} // namespace korvanta
