#include "platform/mouseevents/button_event_monitor.h"

#include "evemu_recording.h"
#include "event_pipe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

struct Delivered {
    ButtonEvent event;
    bool onMainThread = false;
};

// A monitor reading from pipes the test opens, one per start().
class ButtonEventMonitorTest : public testing::Test {
protected:
    ButtonEventMonitorTest()
    {
        QObject::connect(&monitor, &ButtonEventMonitor::mouseDown, [this](double time) {
            record({ButtonEvent::Kind::mouseDown, 0, time});
        });
        QObject::connect(&monitor, &ButtonEventMonitor::mouseUp, [this](double time) {
            record({ButtonEvent::Kind::mouseUp, 0, time});
        });
        QObject::connect(&monitor, &ButtonEventMonitor::pressureStageChanged, [this](int stage, double time) {
            record({ButtonEvent::Kind::pressureStage, stage, time});
        });
    }

    std::unique_ptr<InputEventSource> open()
    {
        ++opened;
        if (!deviceAvailable)
            return nullptr;
        pipes.push_back(std::make_unique<EventPipe>(axes));
        return pipes.back()->takeSource();
    }

    void record(const ButtonEvent& event)
    {
        delivered.push_back({event, QThread::currentThread() == QCoreApplication::instance()->thread()});
    }

    // Runs the main loop until `count` events arrived or a second passed.
    void waitFor(std::size_t count)
    {
        QElapsedTimer timer;
        timer.start();
        while (delivered.size() < count && timer.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(1ms);
        }
    }

    static std::vector<input_event> click(double downAt, double upAt)
    {
        return {makeInputEvent(downAt, EV_KEY, BTN_LEFT, 1), makeInputEvent(downAt, EV_SYN, SYN_REPORT, 0),
                makeInputEvent(upAt, EV_KEY, BTN_LEFT, 0), makeInputEvent(upAt, EV_SYN, SYN_REPORT, 0)};
    }

    EvdevAxisTable axes;
    bool deviceAvailable = true;
    int opened = 0;
    std::vector<std::unique_ptr<EventPipe>> pipes;
    std::vector<Delivered> delivered;
    ButtonEventMonitor monitor{[this] { return open(); }};
};

TEST_F(ButtonEventMonitorTest, DeliversARecordedForceClickOnTheMainThread)
{
    const EvemuParseResult parsed =
        readEvemuRecording(std::string(KORVANTA_RECORDINGS_DIR) + "/two-finger-force-click.events");
    ASSERT_TRUE(parsed.recording) << parsed.error;
    axes = parsed.recording->axes;
    ASSERT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.isRunning());
    ASSERT_TRUE(pipes.back()->write(parsed.recording->events));

    waitFor(5);
    ASSERT_EQ(delivered.size(), 5U);
    const std::vector<ButtonEvent> expected{{ButtonEvent::Kind::mouseDown, 0, 0.0125},
                                            {ButtonEvent::Kind::pressureStage, 1, 0.0125},
                                            {ButtonEvent::Kind::pressureStage, 2, 0.0375},
                                            {ButtonEvent::Kind::pressureStage, 1, 0.0625},
                                            {ButtonEvent::Kind::mouseUp, 0, 0.075}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(delivered[index].event, expected[index]);
        EXPECT_TRUE(delivered[index].onMainThread);
    }
}

TEST_F(ButtonEventMonitorTest, NothingReadBeforeStopArrivesAfterIt)
{
    ASSERT_TRUE(monitor.start());
    ASSERT_TRUE(pipes.back()->write(click(1.0, 1.1)));
    // Give the reader time to post its events, without running the main loop.
    std::this_thread::sleep_for(100ms);
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty());

    // A new start reads the device afresh and delivers again.
    ASSERT_TRUE(monitor.start());
    EXPECT_EQ(opened, 2);
    ASSERT_TRUE(pipes.back()->write(click(2.0, 2.1)));
    waitFor(3);
    ASSERT_EQ(delivered.size(), 3U);
    EXPECT_EQ(delivered[0].event, (ButtonEvent{ButtonEvent::Kind::mouseDown, 0, 2.0}));
    EXPECT_EQ(delivered[2].event, (ButtonEvent{ButtonEvent::Kind::mouseUp, 0, 2.1}));
}

TEST_F(ButtonEventMonitorTest, StartingTwiceOpensTheDeviceOnce)
{
    ASSERT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(opened, 1);
}

TEST_F(ButtonEventMonitorTest, ADeviceThatCannotBeOpenedStartsNothing)
{
    deviceAvailable = false;
    EXPECT_FALSE(monitor.start());
    EXPECT_FALSE(monitor.isRunning());
    monitor.stop();
}

TEST_F(ButtonEventMonitorTest, AVanishedPadReleasesNothing)
{
    ASSERT_TRUE(monitor.start());
    ASSERT_TRUE(pipes.back()->write(
        std::vector{makeInputEvent(1.0, EV_KEY, BTN_LEFT, 1), makeInputEvent(1.0, EV_SYN, SYN_REPORT, 0)}));
    waitFor(2);
    pipes.back()->closeWriter();
    std::this_thread::sleep_for(50ms);
    QCoreApplication::processEvents();
    ASSERT_EQ(delivered.size(), 2U);
    EXPECT_EQ(delivered[0].event.kind, ButtonEvent::Kind::mouseDown);
    EXPECT_TRUE(monitor.isRunning());
    monitor.stop();
}

} // namespace
} // namespace korvanta
