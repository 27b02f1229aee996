#include "platform/multitouch/touchpad_probe.h"

#include <linux/input.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace korvanta {

namespace {

std::optional<std::string> readLine(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line))
        return std::nullopt;
    return line;
}

// A capability file holds a bitmap as hexadecimal words of the kernel's long,
// the most significant first.
bool hasBit(const std::string& bitmap, unsigned int bit)
{
    std::istringstream stream(bitmap);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    constexpr unsigned int wordBits = sizeof(unsigned long) * CHAR_BIT;
    const std::size_t index = bit / wordBits;
    if (index >= words.size())
        return false;
    const std::string& word = words[words.size() - 1 - index];
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (error != std::errc{} || end != word.data() + word.size())
        return false;
    return (value >> (bit % wordBits)) & 1UL;
}

bool isInternalBus(unsigned int bus)
{
    return bus == BUS_I8042 || bus == BUS_I2C || bus == BUS_SPI || bus == BUS_HOST;
}

struct Candidate {
    int eventNumber = 0;
    bool internal = false;
    std::string name;
};

std::optional<Candidate> describe(const std::filesystem::path& classEntry)
{
    const std::string entry = classEntry.filename().string();
    if (entry.rfind("event", 0) != 0)
        return std::nullopt;
    int eventNumber = 0;
    const char* digits = entry.c_str() + 5;
    const auto [end, error] = std::from_chars(digits, entry.c_str() + entry.size(), eventNumber);
    if (error != std::errc{} || end != entry.c_str() + entry.size() || end == digits)
        return std::nullopt;

    const std::filesystem::path device = classEntry / "device";
    const auto abs = readLine(device / "capabilities" / "abs");
    const auto key = readLine(device / "capabilities" / "key");
    const auto properties = readLine(device / "properties");
    const auto bus = readLine(device / "id" / "bustype");
    if (!abs || !key || !properties || !bus)
        return std::nullopt;
    if (!hasBit(*abs, ABS_MT_SLOT) || !hasBit(*abs, ABS_MT_POSITION_X) || !hasBit(*abs, ABS_MT_POSITION_Y))
        return std::nullopt;
    if (!hasBit(*key, BTN_TOOL_FINGER) || hasBit(*properties, INPUT_PROP_DIRECT))
        return std::nullopt;

    unsigned int busType = 0;
    std::from_chars(bus->data(), bus->data() + bus->size(), busType, 16);
    return Candidate{eventNumber, isInternalBus(busType), readLine(device / "name").value_or(std::string())};
}

} // namespace

TouchpadProbe probeBuiltInTouchpad(const TouchpadProbeRoots& roots)
{
    std::optional<Candidate> best;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(roots.inputClassDirectory, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto candidate = describe(entry->path());
        if (!candidate)
            continue;
        if (!best || (candidate->internal && !best->internal) ||
            (candidate->internal == best->internal && candidate->eventNumber < best->eventNumber))
            best = candidate;
    }
    if (!best)
        return {};

    TouchpadProbe probe;
    probe.devicePath = roots.deviceDirectory + "/event" + std::to_string(best->eventNumber);
    probe.name = best->name;
    const int fd = ::open(probe.devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        probe.access = TouchpadAccess::available;
    } else if (errno == EACCES || errno == EPERM) {
        probe.access = TouchpadAccess::permissionDenied;
    } else {
        // The kernel knows the pad but its node is missing (a container without
        // /dev/input) or gone: nothing this user could change.
        probe = {};
    }
    return probe;
}

} // namespace korvanta
