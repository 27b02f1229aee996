#include "platform/multitouch/libevdev_event_source.h"

#include "platform/multitouch/contact_frame_device.h"
#include "platform/multitouch/touch_frame_assembler.h"

#include "evemu_recording.h"

#include <gtest/gtest.h>

#include <linux/input.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvanta {
namespace {

constexpr std::size_t longBits = sizeof(unsigned long) * CHAR_BIT;
constexpr std::size_t longsFor(std::size_t bits)
{
    return (bits + longBits - 1) / longBits;
}

template<std::size_t N>
void setBit(std::array<unsigned long, N>& bits, unsigned int bit)
{
    bits[bit / longBits] |= 1UL << (bit % longBits);
}

// An evdev node as libevdev sees it: a FIFO whose ioctls this test answers from
// the state below, so that libevdev's own reading, including its
// resynchronisation after SYN_DROPPED, runs for real without a kernel device.
struct FakeEvdevNode {
    static constexpr int slotCount = 2;

    FakeEvdevNode()
    {
        char pattern[] = "/tmp/korvanta-evdev-XXXXXX";
        directory = ::mkdtemp(pattern);
        path = directory + "/event0";
        ::mkfifo(path.c_str(), 0600);
        struct stat info{};
        ::stat(path.c_str(), &info);
        inode = info.st_ino;

        for (unsigned int type : {EV_SYN, EV_KEY, EV_ABS})
            setBit(eventBits, type);
        for (unsigned int key : {BTN_LEFT, BTN_TOOL_FINGER, BTN_TOUCH, BTN_TOOL_DOUBLETAP, BTN_TOOL_TRIPLETAP})
            setBit(keyBits, key);
        setBit(properties, INPUT_PROP_BUTTONPAD);
        addAxis(ABS_X, 1000);
        addAxis(ABS_Y, 1000);
        addAxis(ABS_MT_SLOT, slotCount - 1);
        addAxis(ABS_MT_POSITION_X, 1000);
        addAxis(ABS_MT_POSITION_Y, 1000);
        addAxis(ABS_MT_TRACKING_ID, 65535);
        for (int slot = 0; slot < slotCount; ++slot)
            slotValues[ABS_MT_TRACKING_ID - ABS_MT_SLOT][slot] = -1;
    }
    ~FakeEvdevNode()
    {
        if (writer >= 0)
            ::close(writer);
        std::filesystem::remove_all(directory);
    }

    void addAxis(unsigned int code, int maximum)
    {
        setBit(absBits, code);
        axes[code].maximum = maximum;
    }

    int& slot(int index, unsigned int code) { return slotValues[code - ABS_MT_SLOT][index]; }

    void openWriter() { writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); }
    void write(std::initializer_list<input_event> events)
    {
        for (const input_event& event : events)
            ASSERT_EQ(::write(writer, &event, sizeof event), ssize_t(sizeof event));
    }
    void closeWriter()
    {
        ::close(writer);
        writer = -1;
    }

    int answer(unsigned long request, void* argument);

    std::string directory;
    std::string path;
    ino_t inode = 0;
    int writer = -1;

    input_id id{BUS_I8042, 0x2, 0x7, 0x1};
    std::array<unsigned long, longsFor(EV_CNT)> eventBits{};
    std::array<unsigned long, longsFor(KEY_CNT)> keyBits{};
    std::array<unsigned long, longsFor(ABS_CNT)> absBits{};
    std::array<unsigned long, longsFor(INPUT_PROP_CNT)> properties{};
    std::array<unsigned long, longsFor(KEY_CNT)> keyValues{};
    std::array<input_absinfo, ABS_CNT> axes{};
    int slotValues[ABS_MAX - ABS_MT_SLOT + 1][slotCount]{};
    int clock = -1;
    int failure = 0; // once set, every ioctl fails with it, as on a vanished device
};

FakeEvdevNode* node = nullptr;

template<typename Container>
int copyOut(void* argument, std::size_t size, const Container& source)
{
    const std::size_t length = std::min(size, sizeof source);
    std::memcpy(argument, &source, length);
    return int(length);
}

int FakeEvdevNode::answer(unsigned long request, void* argument)
{
    if (failure != 0) {
        errno = failure;
        return -1;
    }
    const unsigned int number = _IOC_NR(request);
    const std::size_t size = _IOC_SIZE(request);
    if (request == EVIOCGVERSION) {
        *static_cast<int*>(argument) = EV_VERSION;
        return 0;
    }
    if (request == EVIOCGID) {
        *static_cast<input_id*>(argument) = id;
        return 0;
    }
    if (request == EVIOCSCLOCKID) {
        clock = *static_cast<const int*>(argument);
        return 0;
    }
    if (number == _IOC_NR(EVIOCGNAME(0))) {
        const char name[] = "Fake Pad";
        std::memcpy(argument, name, std::min(size, sizeof name));
        return int(std::min(size, sizeof name));
    }
    if (number == _IOC_NR(EVIOCGPHYS(0)) || number == _IOC_NR(EVIOCGUNIQ(0))) {
        errno = ENOENT;
        return -1;
    }
    if (number == _IOC_NR(EVIOCGPROP(0)))
        return copyOut(argument, size, properties);
    if (number == _IOC_NR(EVIOCGKEY(0)))
        return copyOut(argument, size, keyValues);
    if (number == _IOC_NR(EVIOCGLED(0)) || number == _IOC_NR(EVIOCGSW(0)) || number == _IOC_NR(EVIOCGSND(0))) {
        std::memset(argument, 0, size);
        return int(size);
    }
    if (number == _IOC_NR(EVIOCGMTSLOTS(0))) {
        auto* values = static_cast<std::int32_t*>(argument);
        const unsigned int code = std::uint32_t(values[0]);
        const std::size_t count = std::min<std::size_t>((size / sizeof(std::int32_t)) - 1, slotCount);
        for (std::size_t index = 0; index < count; ++index)
            values[index + 1] = slotValues[code - ABS_MT_SLOT][index];
        return 0;
    }
    if (number >= _IOC_NR(EVIOCGBIT(0, 0)) && number < _IOC_NR(EVIOCGBIT(EV_MAX, 0))) {
        switch (number - _IOC_NR(EVIOCGBIT(0, 0))) {
        case 0:
            return copyOut(argument, size, eventBits);
        case EV_KEY:
            return copyOut(argument, size, keyBits);
        case EV_ABS:
            return copyOut(argument, size, absBits);
        default:
            std::memset(argument, 0, size);
            return int(size);
        }
    }
    if (number >= _IOC_NR(EVIOCGABS(0)) && number < _IOC_NR(EVIOCGABS(ABS_CNT))) {
        const unsigned int code = number - _IOC_NR(EVIOCGABS(0));
        input_absinfo info = axes[code];
        if (code == ABS_MT_SLOT)
            info.value = axes[ABS_MT_SLOT].value;
        *static_cast<input_absinfo*>(argument) = info;
        return 0;
    }
    errno = EINVAL;
    return -1;
}

input_event event(double time, unsigned int type, unsigned int code, int value)
{
    return makeInputEvent(time, type, code, value);
}

struct Frame {
    std::vector<int> ids;
    std::vector<float> xs;
};

// Reads everything the source has now, assembling frames.
std::vector<Frame> drain(InputEventSource& source, TouchFrameAssembler& assembler)
{
    std::vector<Frame> frames;
    input_event next{};
    while (source.read(next) == InputEventSource::Read::event) {
        if (!assembler.process(next))
            continue;
        Frame& frame = frames.emplace_back();
        for (const TouchRecord& record : assembler.touches()) {
            frame.ids.push_back(record.identifier);
            frame.xs.push_back(record.x);
        }
    }
    return frames;
}

class LibevdevEventSourceTest : public testing::Test {
protected:
    LibevdevEventSourceTest() { node = &fake; }
    ~LibevdevEventSourceTest() override { node = nullptr; }

    FakeEvdevNode fake;
};

TEST_F(LibevdevEventSourceTest, OpensTheNodeWithItsAxesOnTheMonotonicClock)
{
    const auto source = LibevdevEventSource::open(fake.path);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(fake.clock, CLOCK_MONOTONIC);
    ASSERT_TRUE(source->axes().find(ABS_MT_POSITION_X));
    EXPECT_EQ(source->axes().find(ABS_MT_POSITION_X)->maximum, 1000);
    EXPECT_EQ(source->axes().find(ABS_MT_SLOT)->maximum, 1);
    EXPECT_FALSE(source->axes().find(ABS_MT_PRESSURE));
    // The slots' state comes first, then nothing until the device sends.
    TouchFrameAssembler assembler(source->axes());
    EXPECT_TRUE(drain(*source, assembler).empty());
    input_event next{};
    EXPECT_EQ(source->read(next), InputEventSource::Read::drained);
}

TEST_F(LibevdevEventSourceTest, ANodeThatIsNoEvdevDeviceDoesNotOpen)
{
    fake.failure = ENOTTY;
    EXPECT_EQ(LibevdevEventSource::open(fake.path), nullptr);
    EXPECT_EQ(LibevdevEventSource::open(fake.directory + "/missing"), nullptr);
}

TEST_F(LibevdevEventSourceTest, FingersAlreadyDownAreHandedOverFirst)
{
    fake.slot(1, ABS_MT_TRACKING_ID) = 9;
    fake.slot(1, ABS_MT_POSITION_X) = 250;
    fake.slot(1, ABS_MT_POSITION_Y) = 750;
    fake.axes[ABS_MT_SLOT].value = 1;
    setBit(fake.keyValues, BTN_TOOL_DOUBLETAP); // and a second finger without a slot
    const auto source = LibevdevEventSource::open(fake.path);
    ASSERT_NE(source, nullptr);
    TouchFrameAssembler assembler(source->axes());
    EXPECT_TRUE(drain(*source, assembler).empty());

    fake.openWriter();
    fake.write({event(1.0, EV_ABS, ABS_MT_POSITION_X, 300), event(1.0, EV_SYN, SYN_REPORT, 0)});
    const auto frames = drain(*source, assembler);
    ASSERT_EQ(frames.size(), 1U);
    ASSERT_EQ(frames[0].ids.size(), 2U);
    EXPECT_EQ(frames[0].ids[0], 9);
    EXPECT_FLOAT_EQ(frames[0].xs[0], 0.3F); // the event went to slot 1, the current one
}

TEST_F(LibevdevEventSourceTest, SynDroppedIsFollowedByLibevdevsResynchronisation)
{
    fake.slot(0, ABS_MT_TRACKING_ID) = 3;
    fake.slot(0, ABS_MT_POSITION_X) = 100;
    const auto source = LibevdevEventSource::open(fake.path);
    ASSERT_NE(source, nullptr);
    TouchFrameAssembler assembler(source->axes());
    drain(*source, assembler);

    // While the events after SYN_DROPPED were lost, finger 3 lifted, finger 4
    // took its slot and finger 5 landed in the other.
    fake.slot(0, ABS_MT_TRACKING_ID) = 4;
    fake.slot(0, ABS_MT_POSITION_X) = 600;
    fake.slot(1, ABS_MT_TRACKING_ID) = 5;
    fake.slot(1, ABS_MT_POSITION_X) = 900;
    fake.openWriter();
    fake.write({event(1.0, EV_ABS, ABS_MT_POSITION_X, 200), event(1.0, EV_SYN, SYN_REPORT, 0),
                event(1.1, EV_ABS, ABS_MT_POSITION_X, 250), event(1.2, EV_SYN, SYN_DROPPED, 0),
                event(1.2, EV_ABS, ABS_MT_POSITION_X, 260)});
    auto frames = drain(*source, assembler);
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[0].ids, (std::vector<int>{3}));
    EXPECT_FLOAT_EQ(frames[0].xs[0], 0.2F);
    EXPECT_TRUE(frames[1].ids.empty()); // finger 3 ends before finger 4 begins
    EXPECT_EQ(frames[2].ids, (std::vector<int>{4, 5}));
    EXPECT_FLOAT_EQ(frames[2].xs[0], 0.6F);
    EXPECT_FLOAT_EQ(frames[2].xs[1], 0.9F);

    // Reading goes on normally after the resynchronisation.
    fake.write({event(1.3, EV_ABS, ABS_MT_SLOT, 1), event(1.3, EV_ABS, ABS_MT_POSITION_X, 800),
                event(1.3, EV_SYN, SYN_REPORT, 0)});
    frames = drain(*source, assembler);
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].ids, (std::vector<int>{4, 5}));
    EXPECT_FLOAT_EQ(frames[0].xs[1], 0.8F);
}

TEST_F(LibevdevEventSourceTest, ADeviceThatVanishesDuringResynchronisationIsGone)
{
    const auto source = LibevdevEventSource::open(fake.path);
    ASSERT_NE(source, nullptr);
    TouchFrameAssembler assembler(source->axes());
    drain(*source, assembler);
    fake.openWriter();
    fake.write({event(1.0, EV_SYN, SYN_DROPPED, 0)});
    fake.failure = ENODEV;
    input_event next{};
    ASSERT_EQ(source->read(next), InputEventSource::Read::event);
    EXPECT_EQ(next.code, SYN_DROPPED);
    EXPECT_EQ(source->read(next), InputEventSource::Read::gone);
}

std::mutex deliveredMutex;
std::condition_variable deliveredChanged;
std::vector<std::size_t> deliveredCounts;

void recordFrame(void*, const void*, std::size_t count, double, std::size_t)
{
    std::lock_guard lock(deliveredMutex);
    deliveredCounts.push_back(count);
    deliveredChanged.notify_all();
}

TEST_F(LibevdevEventSourceTest, AHungUpNodeEndsTheReaderWithAnEmptyFrame)
{
    deliveredCounts.clear();
    ContactFrameDevice device;
    device.setCallback(&recordFrame);
    ASSERT_TRUE(device.start(LibevdevEventSource::open(fake.path)));
    fake.openWriter();
    fake.write({event(1.0, EV_ABS, ABS_MT_TRACKING_ID, 1), event(1.0, EV_ABS, ABS_MT_POSITION_X, 10),
                event(1.0, EV_ABS, ABS_MT_POSITION_Y, 10), event(1.0, EV_SYN, SYN_REPORT, 0)});
    {
        std::unique_lock lock(deliveredMutex);
        deliveredChanged.wait_for(lock, std::chrono::seconds(2), [] { return deliveredCounts.size() >= 1; });
    }
    fake.closeWriter();
    std::unique_lock lock(deliveredMutex);
    deliveredChanged.wait_for(lock, std::chrono::seconds(2), [] { return deliveredCounts.size() >= 2; });
    EXPECT_EQ(deliveredCounts, (std::vector<std::size_t>{1, 0}));
    lock.unlock();
    device.stop();
}

} // namespace
} // namespace korvanta

// libevdev calls the process's ioctl; calls on the fake node are answered by
// it, every other one goes to the C library.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);

    if (korvanta::node) {
        struct stat info{};
        if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode) && info.st_ino == korvanta::node->inode)
            return korvanta::node->answer(request, argument);
    }
    using Ioctl = int (*)(int, unsigned long, ...);
    static const auto next = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
    return next(fd, request, argument);
}
