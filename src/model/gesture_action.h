#pragma once

#include "model/action_kind.h"
#include "model/shortcut_modifiers.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace korvanta {

// The action a rule runs: its kind and the data that kind needs. Changing
// the kind clears nothing; every operation reads only the fields of its kind.
struct GestureAction {
    ActionKind kind = ActionKind::unconfigured;
    // The virtual key code of a keyboard shortcut.
    std::optional<std::uint16_t> keyCode;
    ShortcutModifiers modifiers;
    // The web address, file or folder path (a leading tilde allowed),
    // application path or command text, stored as typed.
    QString value;
    // Launch arguments, one entry per argument.
    std::optional<QStringList> applicationArguments;
    std::optional<QString> customCueLabel;
    // The user confirmed this shell command; absent is not confirmed.
    std::optional<bool> shellCommandAcknowledged;

    bool isShellCommandAcknowledged() const { return shellCommandAcknowledged.value_or(false); }

    // Whether the action has what it needs to run.
    bool isConfigured() const;

    // The one-line description of the rule list and editor.
    QString summary() const;

    // The custom cue text trimmed; absent when it is absent or blank.
    std::optional<QString> resolvedCustomCueLabel() const;

    // What the action cue shows for a keyboard shortcut: a preset's title
    // wins over the user's cue text, which wins over the key label.
    std::optional<QString> keyboardCueLabel() const;

    // The arguments to launch with: none unless this launches an
    // application, and never an empty string.
    QStringList resolvedApplicationArguments() const;

    friend bool operator==(const GestureAction&, const GestureAction&) = default;
};

size_t qHash(const GestureAction& action, size_t seed = 0) noexcept;

} // namespace korvanta

template <>
struct std::hash<korvanta::GestureAction> {
    std::size_t operator()(const korvanta::GestureAction& action) const noexcept { return korvanta::qHash(action); }
};
