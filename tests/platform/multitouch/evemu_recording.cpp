#include "evemu_recording.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace korvanta {

namespace {

bool testBit(const std::vector<std::uint8_t>& bytes, unsigned int bit)
{
    const std::size_t index = bit / 8;
    return index < bytes.size() && ((bytes[index] >> (bit % 8)) & 1U) != 0;
}

bool readHexBytes(std::istringstream& line, std::vector<std::uint8_t>& bytes)
{
    for (std::string word; line >> word;) {
        std::size_t used = 0;
        unsigned long value = 0;
        try {
            value = std::stoul(word, &used, 16);
        } catch (const std::exception&) {
            return false;
        }
        if (used != word.size() || value > 0xff)
            return false;
        bytes.push_back(std::uint8_t(value));
    }
    return true;
}

bool readEvent(std::istringstream& line, input_event& event)
{
    std::string time;
    std::string type;
    std::string code;
    long value = 0;
    if (!(line >> time >> type >> code >> value))
        return false;
    const std::size_t dot = time.find('.');
    if (dot == std::string::npos)
        return false;
    try {
        event = makeInputEvent(0.0, unsigned(std::stoul(type, nullptr, 16)), unsigned(std::stoul(code, nullptr, 16)),
                               int(value));
        event.input_event_sec = decltype(event.input_event_sec)(std::stoll(time.substr(0, dot)));
        event.input_event_usec = decltype(event.input_event_usec)(std::stol(time.substr(dot + 1)));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

bool EvemuRecording::hasProperty(unsigned int property) const
{
    return testBit(properties, property);
}

bool EvemuRecording::hasCode(unsigned int type, unsigned int code) const
{
    const auto bits = codeBits.find(type);
    return bits != codeBits.end() && testBit(bits->second, code);
}

EvemuParseResult parseEvemuRecording(std::istream& text)
{
    EvemuRecording recording;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(text, raw)) {
        ++lineNumber;
        const std::string content = raw.substr(0, raw.find('#'));
        if (content.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream line(content);
        std::string tag;
        line >> tag;
        bool read = true;
        if (tag == "N:") {
            std::getline(line >> std::ws, recording.name);
            while (!recording.name.empty() && (recording.name.back() == ' ' || recording.name.back() == '\r'))
                recording.name.pop_back();
        } else if (tag == "I:") {
            for (unsigned int& value : recording.id)
                read = read && bool(line >> std::hex >> value);
        } else if (tag == "P:") {
            read = readHexBytes(line, recording.properties);
        } else if (tag == "B:") {
            unsigned int type = 0;
            read = bool(line >> std::hex >> type) && readHexBytes(line, recording.codeBits[type]);
        } else if (tag == "A:") {
            unsigned int code = 0;
            input_absinfo info{};
            read = bool(line >> std::hex >> code >> std::dec >> info.minimum >> info.maximum >> info.fuzz >> info.flat);
            if (read && !(line >> info.resolution))
                info.resolution = 0;
            recording.axes.set(code, info);
        } else if (tag == "E:") {
            input_event event{};
            read = readEvent(line, event);
            recording.events.push_back(event);
        } else {
            read = false;
        }
        if (!read)
            return {std::nullopt, "line " + std::to_string(lineNumber) + ": " + raw};
    }
    recording.axes.setSemiMultitouch(recording.hasProperty(INPUT_PROP_SEMI_MT));
    return {std::move(recording), {}};
}

EvemuParseResult readEvemuRecording(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return {std::nullopt, "cannot open " + path};
    return parseEvemuRecording(file);
}

input_event makeInputEvent(double seconds, unsigned int type, unsigned int code, int value)
{
    input_event event{};
    const double whole = std::floor(seconds);
    event.input_event_sec = decltype(event.input_event_sec)(whole);
    event.input_event_usec = decltype(event.input_event_usec)(std::lround((seconds - whole) * 1e6));
    event.type = static_cast<decltype(event.type)>(type);
    event.code = static_cast<decltype(event.code)>(code);
    event.value = value;
    return event;
}

} // namespace korvanta
