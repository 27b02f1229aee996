#pragma once

#include <QString>

#include <cstdint>

namespace korvanta {

class KeyboardLayout;

// Finds the key that types a shortcut's character on the layout active right
// now, so that a shortcut chosen as the letter C on the US positions still
// presses the key that types c on a French or German layout. Nothing is
// cached: the layout is read on every call. Main thread.
namespace KeyboardLayoutResolver {

// The lowest virtual key code whose unmodified character equals `name`
// (compared lower-cased), or `fallback` when the name is not exactly one
// character or no key types it without modifiers.
std::uint16_t keyCode(const QString& name, std::uint16_t fallback, KeyboardLayout& layout);

} // namespace KeyboardLayoutResolver

} // namespace korvanta
