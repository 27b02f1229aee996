#pragma once

#include "platform/input/input_event_poster.h"

#include <QHashFunctions>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace korvanta {

// A Quartz event flag mask, as stamped on posted keyboard events.
using CGEventFlags = std::uint64_t;

inline constexpr CGEventFlags eventFlagMaskCommand = EventFlag::command;
inline constexpr CGEventFlags eventFlagMaskAlternate = EventFlag::option;
inline constexpr CGEventFlags eventFlagMaskControl = EventFlag::control;
inline constexpr CGEventFlags eventFlagMaskShift = EventFlag::shift;
inline constexpr CGEventFlags eventFlagMaskSecondaryFn = EventFlag::secondaryFunction;
inline constexpr CGEventFlags eventFlagMaskNumericPad = EventFlag::numericPad;

// The modifier keys of a keyboard shortcut as a set of bits. Any raw value is
// kept as it is, bits outside the five members included, so that a rule list
// written by another version survives a read and a write unchanged.
struct ShortcutModifiers {
    std::int64_t rawValue = 0;

    static const ShortcutModifiers command;
    static const ShortcutModifiers option;
    static const ShortcutModifiers control;
    static const ShortcutModifiers shift;
    static const ShortcutModifiers function;

    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr bool contains(ShortcutModifiers members) const { return (rawValue & members.rawValue) == members.rawValue; }

    // The Quartz masks of the members present; other bits map to nothing.
    constexpr CGEventFlags cgFlags() const;

    constexpr ShortcutModifiers& operator|=(ShortcutModifiers other)
    {
        rawValue |= other.rawValue;
        return *this;
    }

    friend constexpr ShortcutModifiers operator|(ShortcutModifiers a, ShortcutModifiers b)
    {
        return ShortcutModifiers{a.rawValue | b.rawValue};
    }

    friend constexpr ShortcutModifiers operator&(ShortcutModifiers a, ShortcutModifiers b)
    {
        return ShortcutModifiers{a.rawValue & b.rawValue};
    }

    friend bool operator==(const ShortcutModifiers&, const ShortcutModifiers&) = default;
};

inline constexpr ShortcutModifiers ShortcutModifiers::command{1};
inline constexpr ShortcutModifiers ShortcutModifiers::option{2};
inline constexpr ShortcutModifiers ShortcutModifiers::control{4};
inline constexpr ShortcutModifiers ShortcutModifiers::shift{8};
inline constexpr ShortcutModifiers ShortcutModifiers::function{16};

constexpr CGEventFlags ShortcutModifiers::cgFlags() const
{
    CGEventFlags flags = 0;
    if (contains(command))
        flags |= eventFlagMaskCommand;
    if (contains(option))
        flags |= eventFlagMaskAlternate;
    if (contains(control))
        flags |= eventFlagMaskControl;
    if (contains(shift))
        flags |= eventFlagMaskShift;
    if (contains(function))
        flags |= eventFlagMaskSecondaryFn;
    return flags;
}

inline size_t qHash(ShortcutModifiers modifiers, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(modifiers.rawValue), seed);
}

} // namespace korvanta

template <>
struct std::hash<korvanta::ShortcutModifiers> {
    std::size_t operator()(korvanta::ShortcutModifiers modifiers) const noexcept
    {
        return std::hash<std::int64_t>{}(modifiers.rawValue);
    }
};
