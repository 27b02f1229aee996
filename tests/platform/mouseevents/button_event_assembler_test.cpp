#include "platform/mouseevents/button_event_assembler.h"

#include "evemu_recording.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvanta {

void PrintTo(const ButtonEvent& event, std::ostream* out)
{
    const char* kinds[] = {"down", "up", "stage"};
    *out << kinds[int(event.kind)] << "(" << event.stage << " @ " << event.timestamp << ")";
}

namespace {

ButtonEvent down(double time)
{
    return {ButtonEvent::Kind::mouseDown, 0, time};
}
ButtonEvent up(double time)
{
    return {ButtonEvent::Kind::mouseUp, 0, time};
}
ButtonEvent stage(int value, double time)
{
    return {ButtonEvent::Kind::pressureStage, value, time};
}

std::vector<ButtonEvent> assemble(const EvdevAxisTable& axes, const std::vector<input_event>& events)
{
    ButtonEventAssembler assembler(axes);
    std::vector<ButtonEvent> result;
    for (const input_event& event : events) {
        for (const ButtonEvent& buttonEvent : assembler.process(event))
            result.push_back(buttonEvent);
    }
    return result;
}

TEST(ButtonEventAssemblerRecordings, ClicksGiveTheirEventsAtTheFrameTimes)
{
    struct Row {
        const char* file;
        bool measuresPressure;
        std::vector<ButtonEvent> expected;
    };
    const Row rows[] = {
        {"two-finger-click.events", false, {down(0.0875), stage(1, 0.0875), up(0.2125)}},
        {"three-finger-click.events", true, {down(0.0375), stage(1, 0.0375), up(0.15)}},
        // 204 is 80 % of 0...255: reaching it is the force level; easing off to
        // 160 is stage 1 again before the release.
        {"two-finger-force-click.events",
         true,
         {down(0.0125), stage(1, 0.0125), stage(2, 0.0375), stage(1, 0.0625), up(0.075)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const EvemuParseResult parsed = readEvemuRecording(std::string(KORVANTA_RECORDINGS_DIR) + "/" + row.file);
        ASSERT_TRUE(parsed.recording) << parsed.error;
        EXPECT_EQ(ButtonEventAssembler(parsed.recording->axes).measuresPressure(), row.measuresPressure);
        EXPECT_EQ(assemble(parsed.recording->axes, parsed.recording->events), row.expected);
    }
}

class ButtonStream {
public:
    ButtonStream& at(double seconds)
    {
        m_now = seconds;
        return *this;
    }
    ButtonStream& add(unsigned int type, unsigned int code, int value)
    {
        events.push_back(makeInputEvent(m_now, type, code, value));
        return *this;
    }
    ButtonStream& key(unsigned int code, int value) { return add(EV_KEY, code, value); }
    ButtonStream& abs(unsigned int code, int value) { return add(EV_ABS, code, value); }
    ButtonStream& sync() { return add(EV_SYN, SYN_REPORT, 0); }

    std::vector<input_event> events;

private:
    double m_now = 0.0;
};

TEST(ButtonEventAssembler, EachButtonGoesDownAndUpOnceWithOneStageForBoth)
{
    ButtonStream stream;
    stream.at(1.0).key(BTN_LEFT, 1).sync();
    stream.at(1.1).key(BTN_RIGHT, 1).sync();
    stream.at(1.2).key(BTN_LEFT, 0).sync();
    stream.at(1.3).key(BTN_RIGHT, 0).sync();
    // Other keys and a release never seen pressed make no event.
    stream.at(1.4).key(BTN_TOUCH, 1).key(BTN_MIDDLE, 1).key(BTN_LEFT, 0).sync();
    stream.at(1.5).key(BTN_LEFT, 1).key(BTN_LEFT, 0).sync();

    EXPECT_EQ(assemble(EvdevAxisTable{}, stream.events),
              (std::vector<ButtonEvent>{down(1.0), stage(1, 1.0), down(1.1), up(1.2), up(1.3), down(1.5), stage(1, 1.5),
                                        up(1.5)}));
}

TEST(ButtonEventAssembler, PressureCountsOnlyWhileTheButtonIsDown)
{
    EvdevAxisTable axes;
    axes.set(ABS_PRESSURE, {0, 10, 110, 0, 0, 0}); // force level at 90
    ButtonStream stream;
    stream.at(0.0).abs(ABS_PRESSURE, 100).sync(); // hard, but no button
    stream.at(0.1).key(BTN_LEFT, 1).sync();       // down at once at the force level
    stream.at(0.2).abs(ABS_PRESSURE, 89).sync();
    stream.at(0.3).abs(ABS_PRESSURE, 90).sync();
    stream.at(0.4).key(BTN_LEFT, 0).sync();
    stream.at(0.5).abs(ABS_PRESSURE, 30).sync();
    stream.at(0.6).key(BTN_LEFT, 1).sync();

    EXPECT_EQ(assemble(axes, stream.events),
              (std::vector<ButtonEvent>{down(0.1), stage(1, 0.1), stage(2, 0.1), stage(1, 0.2), stage(2, 0.3), up(0.4),
                                        down(0.6), stage(1, 0.6)}));
}

TEST(ButtonEventAssembler, PerFingerPressureTakesTheStrongestFingerStillDown)
{
    EvdevAxisTable axes;
    axes.set(ABS_MT_SLOT, {0, 0, 1, 0, 0, 0});
    axes.set(ABS_MT_PRESSURE, {0, 0, 100, 0, 0, 0});
    ButtonStream stream;
    stream.at(0.0).abs(ABS_MT_SLOT, 0).abs(ABS_MT_TRACKING_ID, 1).abs(ABS_MT_PRESSURE, 30);
    stream.abs(ABS_MT_SLOT, 1).abs(ABS_MT_TRACKING_ID, 2).abs(ABS_MT_PRESSURE, 85).key(BTN_LEFT, 1).sync();
    // The strong finger lifts; its last pressure no longer counts.
    stream.at(0.1).abs(ABS_MT_TRACKING_ID, -1).sync();
    stream.at(0.2).key(BTN_LEFT, 0).sync();

    EXPECT_EQ(assemble(axes, stream.events),
              (std::vector<ButtonEvent>{down(0.0), stage(1, 0.0), stage(2, 0.0), stage(1, 0.1), up(0.2)}));
}

} // namespace
} // namespace korvanta
