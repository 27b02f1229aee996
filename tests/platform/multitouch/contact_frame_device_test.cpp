#include "platform/multitouch/contact_frame_device.h"

#include "evemu_recording.h"
#include "event_pipe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

struct DeliveredFrame {
    void* device = nullptr;
    std::vector<int> ids;
    bool touchesAreNull = false;
    double timestamp = 0.0;
    std::size_t number = 0;
    std::thread::id thread;
};

// The callback carries no context, so the frames land in one recorder that the
// fixture installs before any reader thread starts.
class FrameRecorder {
public:
    static void callback(void* device, const void* touches, std::size_t count, double timestamp, std::size_t frame)
    {
        DeliveredFrame delivered{device, {}, touches == nullptr, timestamp, frame, std::this_thread::get_id()};
        const auto* records = static_cast<const TouchRecord*>(touches);
        for (std::size_t index = 0; index < count; ++index)
            delivered.ids.push_back(records[index].identifier);
        std::lock_guard lock(current->m_mutex);
        current->m_frames.push_back(std::move(delivered));
        current->m_changed.notify_all();
    }

    // The frames so far once there are at least `count`, or after two seconds.
    std::vector<DeliveredFrame> waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 2s, [&] { return m_frames.size() >= count; });
        return m_frames;
    }

    std::size_t count()
    {
        std::lock_guard lock(m_mutex);
        return m_frames.size();
    }

    static inline FrameRecorder* current = nullptr;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<DeliveredFrame> m_frames;
};

class ContactFrameDeviceTest : public testing::Test {
protected:
    ContactFrameDeviceTest()
    {
        axes.set(ABS_MT_SLOT, {0, 0, 1, 0, 0, 0});
        axes.set(ABS_MT_POSITION_X, {0, 0, 1000, 0, 0, 0});
        axes.set(ABS_MT_POSITION_Y, {0, 0, 1000, 0, 0, 0});
        FrameRecorder::current = &recorder;
        device.setCallback(&FrameRecorder::callback);
    }
    ~ContactFrameDeviceTest() override
    {
        device.stop();
        FrameRecorder::current = nullptr;
    }

    static std::vector<input_event> fingerDown(int id, double time)
    {
        return {makeInputEvent(time, EV_ABS, ABS_MT_SLOT, 0), makeInputEvent(time, EV_ABS, ABS_MT_TRACKING_ID, id),
                makeInputEvent(time, EV_ABS, ABS_MT_POSITION_X, 500),
                makeInputEvent(time, EV_ABS, ABS_MT_POSITION_Y, 500), makeInputEvent(time, EV_SYN, SYN_REPORT, 0)};
    }
    static std::vector<input_event> fingerUp(double time)
    {
        return {makeInputEvent(time, EV_ABS, ABS_MT_TRACKING_ID, -1), makeInputEvent(time, EV_SYN, SYN_REPORT, 0)};
    }

    EvdevAxisTable axes;
    FrameRecorder recorder;
    ContactFrameDevice device;
};

TEST_F(ContactFrameDeviceTest, DeliversEveryFrameOnTheReaderThread)
{
    EventPipe pipe(axes);
    ASSERT_TRUE(pipe.isOpen());
    ASSERT_TRUE(device.start(pipe.takeSource()));
    EXPECT_TRUE(device.isStarted());
    ASSERT_TRUE(pipe.write(fingerDown(5, 10.25)));
    ASSERT_TRUE(pipe.write(fingerUp(10.5)));

    const auto frames = recorder.waitFor(2);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].device, &device);
    EXPECT_EQ(frames[0].ids, (std::vector<int>{5}));
    EXPECT_DOUBLE_EQ(frames[0].timestamp, 10.25);
    EXPECT_EQ(frames[0].number, 1U);
    EXPECT_NE(frames[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(frames[1].ids.empty());
    EXPECT_TRUE(frames[1].touchesAreNull);
    EXPECT_DOUBLE_EQ(frames[1].timestamp, 10.5);
    EXPECT_EQ(frames[1].number, 2U);
}

TEST_F(ContactFrameDeviceTest, StopWakesAnIdleReaderAndEndsDelivery)
{
    EventPipe pipe(axes);
    ASSERT_TRUE(device.start(pipe.takeSource()));
    ASSERT_TRUE(pipe.write(fingerDown(1, 1.0)));
    ASSERT_EQ(recorder.waitFor(1).size(), 1U);

    // The reader now sleeps in the kernel with nothing to read.
    const auto before = std::chrono::steady_clock::now();
    device.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_FALSE(device.isStarted());

    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder.count(), 1U);
}

TEST_F(ContactFrameDeviceTest, ADisappearingDeviceEndsWithAnEmptyFrame)
{
    EventPipe pipe(axes);
    ASSERT_TRUE(device.start(pipe.takeSource()));
    ASSERT_TRUE(pipe.write(fingerDown(3, 2.0)));
    ASSERT_EQ(recorder.waitFor(1).size(), 1U);

    timespec before{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    pipe.closeWriter();
    const auto frames = recorder.waitFor(2);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_TRUE(frames[1].ids.empty());
    EXPECT_TRUE(frames[1].touchesAreNull);
    EXPECT_EQ(frames[1].number, 2U);
    // Stamped on the monotonic clock the event times use.
    EXPECT_GE(frames[1].timestamp, double(before.tv_sec) + double(before.tv_nsec) / 1e9);

    // Still started until stopped; stopping a reader that has ended is fine.
    EXPECT_TRUE(device.isStarted());
    device.stop();
    EXPECT_FALSE(device.isStarted());
    EXPECT_EQ(recorder.count(), 2U);
}

TEST_F(ContactFrameDeviceTest, StartsAgainAfterStop)
{
    EventPipe first(axes);
    ASSERT_TRUE(device.start(first.takeSource()));
    EventPipe spare(axes);
    EXPECT_FALSE(device.start(spare.takeSource())); // already started
    ASSERT_TRUE(first.write(fingerDown(1, 1.0)));
    ASSERT_EQ(recorder.waitFor(1).size(), 1U);
    device.stop();

    EventPipe second(axes);
    ASSERT_TRUE(device.start(second.takeSource()));
    // A fresh assembler: the finger of the first session is not carried over.
    ASSERT_TRUE(second.write(makeInputEvent(3.0, EV_SYN, SYN_REPORT, 0)));
    ASSERT_TRUE(second.write(fingerDown(2, 3.5)));
    const auto frames = recorder.waitFor(3);
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_TRUE(frames[1].ids.empty());
    EXPECT_EQ(frames[1].number, 1U);
    EXPECT_EQ(frames[2].ids, (std::vector<int>{2}));
    EXPECT_EQ(frames[2].number, 2U);
}

TEST_F(ContactFrameDeviceTest, StartWithoutASourceStartsNothing)
{
    EXPECT_FALSE(device.start(nullptr));
    EXPECT_FALSE(device.isStarted());
    device.stop();
}

TEST_F(ContactFrameDeviceTest, ManyStartsAndStopsWhileFramesArrive)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        EventPipe pipe(axes);
        ASSERT_TRUE(device.start(pipe.takeSource()));
        for (int frame = 0; frame < 10; ++frame) {
            ASSERT_TRUE(pipe.write(fingerDown(frame, frame)));
            ASSERT_TRUE(pipe.write(fingerUp(frame + 0.5)));
        }
        device.stop();
    }
    EXPECT_LE(recorder.count(), 400U);
}

} // namespace
} // namespace korvanta
