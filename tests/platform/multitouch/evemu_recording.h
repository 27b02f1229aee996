#pragma once

#include "platform/multitouch/evdev_axis_table.h"

#include <linux/input.h>

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvanta {

// A device recording in evemu's text format: the device description (N: name,
// I: bus vendor product version, P: property bytes, B: event-code bitmaps by
// type, A: absolute axes) and the recorded events (E: sec.usec type code value,
// type and code in hexadecimal, the value in decimal). '#' starts a comment.
struct EvemuRecording {
    std::string name;
    std::array<unsigned int, 4> id{}; // bus, vendor, product, version
    std::vector<std::uint8_t> properties;
    std::map<unsigned int, std::vector<std::uint8_t>> codeBits; // by event type
    EvdevAxisTable axes;
    std::vector<input_event> events;

    bool hasProperty(unsigned int property) const;
    bool hasCode(unsigned int type, unsigned int code) const;
};

struct EvemuParseResult {
    std::optional<EvemuRecording> recording;
    std::string error; // the first line that could not be read, when there is no recording
};

EvemuParseResult parseEvemuRecording(std::istream& text);
EvemuParseResult readEvemuRecording(const std::string& path);

// An event as a recording's E: line gives it.
input_event makeInputEvent(double seconds, unsigned int type, unsigned int code, int value);

} // namespace korvanta
