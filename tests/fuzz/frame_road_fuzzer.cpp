// The reader thread's whole road fed arbitrary kernel events for real pads:
// the frame assembler, the contact provider's record path, the button events
// and the frame processor. Every record lies on the surface, and every
// reported gesture keeps its promises.
#include "engine/multitouch_support_contact_provider.h"
#include "engine/touch_frame_processor.h"
#include "evemu_recording.h"
#include "fuzz_input.h"
#include "platform/mouseevents/button_event_assembler.h"
#include "platform/multitouch/touch_frame_assembler.h"
#include "recognition_promises.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace korvanta {
namespace {

// A semi-multitouch pad that counts three fingers in two slots, a
// semi-multitouch pad without that, and a five-slot clickpad that measures
// pressure, as their recordings describe them.
const std::vector<EvdevAxisTable>& pads()
{
    static const std::vector<EvdevAxisTable> tables = [] {
        std::vector<EvdevAxisTable> loaded;
        for (const char* file : {"multitouch/recordings/CyPS2-Cypress-Trackpad.three_finger_tap.events",
                                 "multitouch/recordings/AlpsPS2-ALPS-GlidePoint.2-finger-tap.events",
                                 "mouseevents/recordings/two-finger-force-click.events"}) {
            const auto parsed = readEvemuRecording(std::string(KORVANTA_RECORDINGS_DIR) + "/" + file);
            FUZZ_REQUIRE(parsed.recording);
            loaded.push_back(parsed.recording->axes);
        }
        return loaded;
    }();
    return tables;
}

void requireOnTheSurface(std::span<const TouchRecord> records)
{
    FUZZ_REQUIRE(records.size() <= maximumTouchSamples);
    std::set<std::int32_t> identifiers;
    for (const TouchRecord& record : records) {
        FUZZ_REQUIRE(std::isfinite(record.x) && record.x >= 0 && record.x <= 1);
        FUZZ_REQUIRE(std::isfinite(record.y) && record.y >= 0 && record.y <= 1);
        FUZZ_REQUIRE(record.state == touchStateLanded || record.state == touchStateTouching);
        FUZZ_REQUIRE(identifiers.insert(record.identifier).second);
    }
}

} // namespace
} // namespace korvanta

// Byte 0 picks the pad; then eight bytes an event: type, code (two bytes),
// value (four bytes) and the milliseconds since the event before.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    FuzzInput input(data, size);
    const EvdevAxisTable& axes = pads()[input.take<std::uint8_t>() % pads().size()];
    TouchFrameAssembler frames(axes);
    ButtonEventAssembler buttons(axes);
    TouchFrameProcessor processor;
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral("/nonexistent/libkorvanta-multitouch.so"),
                                                             [] { return TouchpadAccess::absent; });
    provider->setFrameHandler([&processor](const TrackpadContactFrame& frame) {
        for (const TouchSample& sample : frame.samples) {
            FUZZ_REQUIRE(sample.position.x >= 0 && sample.position.x <= 1);
            FUZZ_REQUIRE(sample.position.y >= 0 && sample.position.y <= 1);
        }
        requireKeptPromises(processor.process(frame.samples, frame.timestamp, frame.timestamp));
    });

    double seconds = 1000;
    while (!input.empty()) {
        input_event event{};
        event.type = input.take<std::uint8_t>();
        event.code = input.take<std::uint16_t>();
        event.value = input.take<std::int32_t>();
        seconds += input.take<std::uint8_t>() / 1000.0;
        event.input_event_sec = static_cast<time_t>(seconds);
        event.input_event_usec = static_cast<suseconds_t>(std::fmod(seconds, 1.0) * 1e6);

        if (frames.process(event)) {
            requireOnTheSurface(frames.touches());
            provider->receive(frames.touches().data(), frames.touches().size(), frames.timestamp());
        }
        for (const ButtonEvent& button : buttons.process(event)) {
            switch (button.kind) {
            case ButtonEvent::Kind::mouseDown:
                processor.beginPhysicalClick(button.timestamp);
                break;
            case ButtonEvent::Kind::pressureStage:
                processor.registerPressureStage(button.stage);
                break;
            case ButtonEvent::Kind::mouseUp:
                requireKeptPromises(processor.completePhysicalClick(button.timestamp));
                break;
            }
        }
    }
    return 0;
}
