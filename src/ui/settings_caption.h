#pragma once

#include "ui/themed_label.h"

namespace korvanta {

// The explanatory small print under the settings' controls.
namespace SettingsCaption {

// Caption text in the secondary colour, wrapped onto as many lines as it
// needs and never cut short in height.
ThemedLabel* make(const QString& text, QWidget* parent = nullptr);

} // namespace SettingsCaption

} // namespace korvanta
