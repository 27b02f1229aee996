#include "platform/multitouch/touchpad_probe.h"

#include <linux/input.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// The kernel's text for a bitmap: hexadecimal words of a long, the most
// significant first, from the highest word that has a bit set.
std::string bitmap(std::initializer_list<unsigned int> bits)
{
    constexpr unsigned int wordBits = sizeof(unsigned long) * CHAR_BIT;
    std::vector<unsigned long> words(1, 0);
    for (unsigned int bit : bits) {
        if (bit / wordBits >= words.size())
            words.resize(bit / wordBits + 1, 0);
        words[bit / wordBits] |= 1UL << (bit % wordBits);
    }
    std::ostringstream text;
    text << std::hex;
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        text << (word == words.rbegin() ? "" : " ") << *word;
    return text.str();
}

struct InputDevice {
    const char* name;
    unsigned int bus;
    std::string abs;
    std::string key;
    std::string properties;
};

const std::string touchpadAxes = bitmap({ABS_X, ABS_Y, ABS_MT_SLOT, ABS_MT_POSITION_X, ABS_MT_POSITION_Y});
const std::string touchpadKeys = bitmap({BTN_LEFT, BTN_TOOL_FINGER, BTN_TOUCH, BTN_TOOL_DOUBLETAP});

InputDevice touchpad(const char* name, unsigned int bus)
{
    return {name, bus, touchpadAxes, touchpadKeys, bitmap({INPUT_PROP_POINTER, INPUT_PROP_BUTTONPAD})};
}

// A folder laid out like /sys/class/input and /dev/input, readable by everyone
// so that an unprivileged child can look at it too.
class TouchpadProbeTest : public testing::Test {
protected:
    TouchpadProbeTest()
    {
        char pattern[] = "/tmp/korvanta-probe-XXXXXX";
        base = ::mkdtemp(pattern);
        fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        roots.inputClassDirectory = (base / "class").string();
        roots.deviceDirectory = (base / "dev").string();
        fs::create_directories(roots.inputClassDirectory);
        fs::create_directories(roots.deviceDirectory);
    }
    ~TouchpadProbeTest() override { fs::remove_all(base); }

    void add(int eventNumber, const InputDevice& device, bool withNode = true)
    {
        const fs::path entry = fs::path(roots.inputClassDirectory) / ("event" + std::to_string(eventNumber));
        const fs::path description = entry / "device";
        fs::create_directories(description / "capabilities");
        fs::create_directories(description / "id");
        write(description / "name", device.name);
        write(description / "capabilities" / "abs", device.abs);
        write(description / "capabilities" / "key", device.key);
        write(description / "properties", device.properties);
        std::ostringstream bus;
        bus << std::hex << std::setw(4) << std::setfill('0') << device.bus;
        write(description / "id" / "bustype", bus.str());
        if (withNode)
            write(node(eventNumber), "");
    }

    fs::path node(int eventNumber) const
    {
        return fs::path(roots.deviceDirectory) / ("event" + std::to_string(eventNumber));
    }

    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text << "\n"; }

    fs::path base;
    TouchpadProbeRoots roots;
};

TEST_F(TouchpadProbeTest, PrefersTheInternalTouchpadOverEverythingElse)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int, InputDevice>> devices;
        int expectedEvent; // -1: none
    };
    const InputDevice touchscreen{"Touchscreen", BUS_I2C, touchpadAxes, touchpadKeys, bitmap({INPUT_PROP_DIRECT})};
    const InputDevice mouse{"Mouse", BUS_I8042, bitmap({}), bitmap({BTN_LEFT, BTN_RIGHT}), bitmap({})};
    const InputDevice singleTouch{"Old pad", BUS_I8042, bitmap({ABS_X, ABS_Y}), touchpadKeys, bitmap({})};
    const InputDevice noFingerTool{"Pen tablet", BUS_I2C,
                                   bitmap({ABS_MT_SLOT, ABS_MT_POSITION_X, ABS_MT_POSITION_Y}),
                                   bitmap({BTN_TOOL_PEN, BTN_TOUCH}), bitmap({})};
    const Row rows[] = {
        {"nothing", {}, -1},
        {"no multitouch pad", {{0, mouse}, {1, singleTouch}, {2, noFingerTool}}, -1},
        {"a touchscreen is no touchpad", {{3, touchscreen}}, -1},
        {"the PS/2 pad beside a touchscreen", {{3, touchscreen}, {7, touchpad("PS/2 pad", BUS_I8042)}}, 7},
        {"internal before USB", {{2, touchpad("USB pad", BUS_USB)}, {9, touchpad("I2C pad", BUS_I2C)}}, 9},
        {"internal before Bluetooth",
         {{1, touchpad("Bluetooth pad", BUS_BLUETOOTH)}, {12, touchpad("SPI pad", BUS_SPI)}}, 12},
        {"a USB pad when nothing is internal", {{4, touchpad("USB pad", BUS_USB)}, {5, mouse}}, 4},
        {"the lowest number among equals",
         {{11, touchpad("Host pad", BUS_HOST)}, {10, touchpad("I2C pad", BUS_I2C)}}, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(roots.inputClassDirectory);
        fs::remove_all(roots.deviceDirectory);
        fs::create_directories(roots.inputClassDirectory);
        fs::create_directories(roots.deviceDirectory);
        for (const auto& [number, device] : row.devices)
            add(number, device);

        const TouchpadProbe probe = probeBuiltInTouchpad(roots);
        if (row.expectedEvent < 0) {
            EXPECT_EQ(probe.access, TouchpadAccess::absent);
            EXPECT_TRUE(probe.devicePath.empty());
            continue;
        }
        EXPECT_EQ(probe.access, TouchpadAccess::available);
        EXPECT_EQ(probe.devicePath, node(row.expectedEvent).string());
    }
}

TEST_F(TouchpadProbeTest, NamesTheDevice)
{
    add(6, touchpad("SynPS/2 Synaptics TouchPad", BUS_I8042));
    EXPECT_EQ(probeBuiltInTouchpad(roots).name, "SynPS/2 Synaptics TouchPad");
}

TEST_F(TouchpadProbeTest, APadWithoutItsDeviceNodeIsAbsent)
{
    add(6, touchpad("Pad", BUS_I8042), false);
    EXPECT_EQ(probeBuiltInTouchpad(roots).access, TouchpadAccess::absent);
}

TEST_F(TouchpadProbeTest, APadThisUserMayNotReadIsToldApart)
{
    add(6, touchpad("Pad", BUS_I8042));
    fs::permissions(node(6), fs::perms::owner_read | fs::perms::owner_write);
    if (::geteuid() != 0) {
        const TouchpadProbe probe = probeBuiltInTouchpad(roots);
        EXPECT_EQ(probe.access, TouchpadAccess::permissionDenied);
        EXPECT_EQ(probe.devicePath, node(6).string());
        return;
    }
    // Root reads every node: look as an unprivileged user from a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(probeBuiltInTouchpad(roots).access == TouchpadAccess::permissionDenied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace korvanta
