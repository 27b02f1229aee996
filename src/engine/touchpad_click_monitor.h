#pragma once

#include "engine/physical_click_event.h"

namespace korvanta {

// Monitors the built-in touchpad's buttons and pressure for the multitouch
// service; null when the touchpad cannot be opened.
std::unique_ptr<ClickEventMonitor> makeTouchpadClickMonitor(ClickEventHandler handler);

} // namespace korvanta
