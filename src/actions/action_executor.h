#pragma once

#include "model/gesture_action.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace korvanta {

class Accessibility;
class ActionCuePresenter;
class AppActionNotifier;
class InputEventPoster;
class KeyboardLayout;
class Scheduler;
class UserDefaults;
class Workspace;

// What an action reaches: the desktop's layers, the cue and the settings it
// reads at the moment of use. The program builds it over the real layers;
// tests hand in fakes.
struct ActionEnvironment {
    InputEventPoster& input;
    Accessibility& accessibility;
    Workspace& workspace;
    KeyboardLayout& keyboardLayout;
    ActionCuePresenter& cuePresenter;
    // Where the two actions that concern the program itself are posted.
    AppActionNotifier& appActions;
    const UserDefaults& defaults;
    const Scheduler& clock;
    // Shows our explanation of the missing permission; main thread.
    std::function<void()> showAccessibilityPrompt;
    // Starts a program and lets it run on its own, never waiting for it.
    // Called on the main thread; the system's hands the start to a
    // background thread.
    std::function<void(const QString& program, const QStringList& arguments)> startDetachedProcess;
};

// The single entry point through which every rule's action runs. Every
// failure is silent: an action that cannot run simply does nothing. Main
// thread; only the start of a shell command leaves it.
namespace ActionExecutor {

// The most volume steps one call posts: an edge slide completes at most one
// surface height of steps (40 of 0.025) in a frame, and a larger count is a
// fault upstream that must not hold the main thread in a loop of key presses.
inline constexpr int maximumVolumeSteps = 40;

// Runs `action` unless it is not configured or is a shell command while
// shell commands are switched off. With `showsActionCue` the cue is shown
// first, whatever the action then does. `adjustmentSteps` is the signed step
// count of a volume action (positive raises the volume).
void execute(const ActionEnvironment& environment, const GestureAction& action, int adjustmentSteps,
             bool showsActionCue, const std::optional<QString>& visualCueMessage);

// Whether synthetic input and window control are possible; when they are not,
// the explanation is shown.
bool requestAccessibilityPermission(Accessibility& accessibility);
// The same without showing anything.
bool hasAccessibilityPermission(Accessibility& accessibility);

// The shell of shell-command actions: "/bin/zsh", or "/bin/sh" where there
// is no /bin/zsh.
QString shellProgram();

// The system's start of a shell command: handed to a background thread that
// starts the program detached, inheriting the program's environment, working
// folder and standard streams; never waited for. Main thread.
void startDetachedInBackground(const QString& program, const QStringList& arguments);

} // namespace ActionExecutor

} // namespace korvanta
