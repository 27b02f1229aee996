#pragma once

#include "actions/action_cue_position.h"
#include "platform/defaults/user_defaults.h"

namespace korvanta {

// The user's action cue settings: their keys, defaults and limits. The
// settings page writes them; the cue reads them each time it is shown, so a
// change applies to the next cue without any notice.
namespace ActionCueSettings {

inline constexpr const char* enabledKey = "actionCueEnabled.v1";
inline constexpr const char* positionKey = "actionCuePosition.v1";
inline constexpr const char* durationKey = "actionCueDuration.v1";
inline constexpr const char* opacityKey = "actionCueOpacity.v1";

inline constexpr ActionCuePosition defaultPosition = ActionCuePosition::topRight;
inline constexpr double defaultDuration = 1.5; // seconds
inline constexpr double minimumDuration = 0.5; // seconds
inline constexpr double maximumDuration = 5.0; // seconds
inline constexpr double defaultOpacity = 0.62;
inline constexpr double minimumOpacity = 0.25;
inline constexpr double maximumOpacity = 0.9;

// Whether the cue is switched on at all; absent means off.
bool isEnabled(const UserDefaults& defaults);

// The stored position; absent, not a string, or any string other than the
// exact raw values gives the default.
ActionCuePosition position(const UserDefaults& defaults);

// Seconds the cue stays up. Absent or not finite gives the default; any
// other reading is clamped into the limits. A stored value that is not a
// number reads as 0, as the defaults' numeric reading does.
double duration(const UserDefaults& defaults);

// The opacity of the cue's background, read like the duration.
double backgroundOpacity(const UserDefaults& defaults);

} // namespace ActionCueSettings

} // namespace korvanta
