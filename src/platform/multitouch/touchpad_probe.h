#pragma once

#include <string>

namespace korvanta {

enum class TouchpadAccess {
    absent,           // no built-in touchpad
    permissionDenied, // there is one, but this user may not read it
    available,
};

struct TouchpadProbe {
    TouchpadAccess access = TouchpadAccess::absent;
    std::string devicePath; // the evdev node, when there is a touchpad
    std::string name;       // as the kernel names the device
};

// Where the probe looks: the kernel's description of each input device (readable
// by everyone, so a touchpad is found even where its node cannot be opened) and
// the device nodes. Tests point both at a folder of their own.
struct TouchpadProbeRoots {
    std::string inputClassDirectory = "/sys/class/input";
    std::string deviceDirectory = "/dev/input";
};

// Finds the built-in touchpad: an evdev node with multitouch slots and position
// axes and a finger tool, not a touchscreen, on an internal bus (PS/2, I2C, SPI,
// host) in preference to USB, Bluetooth or others; among equals the lowest event
// number. Then tries to open the node for reading to tell whether this process
// may read it.
TouchpadProbe probeBuiltInTouchpad(const TouchpadProbeRoots& roots = {});

} // namespace korvanta
