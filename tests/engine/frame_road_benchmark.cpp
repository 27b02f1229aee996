// The whole road a frame takes on the reader thread, as the program runs it:
// the kernel's events through the frame assembler, the contact provider's
// records and the service's frame handler, with its clock, to the processor.

#include "engine/multitouch_service.h"
#include "engine/multitouch_support_contact_provider.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/scheduler.h"
#include "platform/multitouch/touch_frame_assembler.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace korvanta {
namespace {

constexpr int axisMaximum = 1000;

EvdevAxisTable padAxes()
{
    EvdevAxisTable axes;
    axes.set(ABS_MT_SLOT, {0, 0, 4, 0, 0, 0});
    axes.set(ABS_MT_TRACKING_ID, {0, 0, 65535, 0, 0, 0});
    axes.set(ABS_MT_POSITION_X, {0, 0, axisMaximum, 0, 0, 0});
    axes.set(ABS_MT_POSITION_Y, {0, 0, axisMaximum, 0, 0, 0});
    axes.set(ABS_X, {0, 0, axisMaximum, 0, 0, 0});
    axes.set(ABS_Y, {0, 0, axisMaximum, 0, 0, 0});
    return axes;
}

// A hand of `fingers` that lands in the middle of the pad, moves across it
// for a hundred frames 8 ms apart (too far for a tap, away from every edge
// and corner) and lifts: the frames cost all the recognisers' work and yield
// nothing, so nothing is posted to the main thread.
std::vector<input_event> movingHand(int fingers)
{
    static constexpr unsigned int tools[] = {BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP, BTN_TOOL_TRIPLETAP,
                                             BTN_TOOL_QUADTAP, BTN_TOOL_QUINTTAP};
    std::vector<input_event> events;
    long microseconds = 0;
    const auto add = [&](unsigned int type, unsigned int code, int value) {
        input_event event{};
        event.input_event_sec = microseconds / 1000000;
        event.input_event_usec = microseconds % 1000000;
        event.type = static_cast<__u16>(type);
        event.code = static_cast<__u16>(code);
        event.value = value;
        events.push_back(event);
    };
    const auto report = [&] {
        add(EV_SYN, SYN_REPORT, 0);
        microseconds += 8000;
    };
    constexpr int frames = 100;
    for (int frame = 0; frame < frames; ++frame) {
        for (int finger = 0; finger < fingers; ++finger) {
            add(EV_ABS, ABS_MT_SLOT, finger);
            if (frame == 0)
                add(EV_ABS, ABS_MT_TRACKING_ID, 100 + finger);
            add(EV_ABS, ABS_MT_POSITION_X, 300 + 80 * finger + 2 * frame);
            add(EV_ABS, ABS_MT_POSITION_Y, 300 + 10 * finger + 2 * frame);
        }
        if (frame == 0) {
            add(EV_KEY, BTN_TOUCH, 1);
            add(EV_KEY, tools[fingers - 1], 1);
        }
        report();
    }
    for (int finger = 0; finger < fingers; ++finger) {
        add(EV_ABS, ABS_MT_SLOT, finger);
        add(EV_ABS, ABS_MT_TRACKING_ID, -1);
    }
    add(EV_KEY, BTN_TOUCH, 0);
    add(EV_KEY, tools[fingers - 1], 0);
    report();
    return events;
}

// One iteration is one frame; the hand comes back with the clock moved on.
void frameRoad(benchmark::State& state)
{
    const std::vector<input_event> hand = movingHand(static_cast<int>(state.range(0)));
    QTemporaryDir settings;
    UserDefaults defaults(QStringLiteral("com.velmor.korvanta"), settings.path());
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral("/nonexistent"));
    MultitouchService service(defaults, provider, {}, Scheduler::main());
    // The smallest corner squares: the palm filter works on every frame.
    service.setCornerPalmRejectionSensitivity(0.0);
    service.setCornerPalmRejectionEnabled(true);
    TouchFrameAssembler assembler(padAxes());

    std::size_t index = 0;
    long secondsLater = 0;
    for (auto _ : state) {
        bool framed = false;
        while (!framed) {
            input_event event = hand[index];
            event.input_event_sec += secondsLater;
            framed = assembler.process(event);
            if (++index == hand.size()) {
                index = 0;
                secondsLater += 10;
            }
        }
        provider->receive(assembler.touches().data(), assembler.touches().size(), assembler.timestamp());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(frameRoad)->DenseRange(1, 5);

} // namespace
} // namespace korvanta
