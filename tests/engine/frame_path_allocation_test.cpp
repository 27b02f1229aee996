// Counts allocations through a replaced global allocator, so it runs in an
// executable of its own.

#include "engine/multitouch_service.h"
#include "engine/multitouch_support_contact_provider.h"
#include "platform/defaults/user_defaults.h"
#include "platform/multitouch/touch_frame_assembler.h"

#include "counting_allocator.h"
#include "evemu_recording.h"
#include "virtual_scheduler.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace korvanta {
namespace {

// The whole road a frame takes on the reader thread, from the kernel's events
// through the frame assembler and the contact provider's records to the
// service's frame handler and the processor: while fingers rest on the pad,
// none of it touches the heap.
TEST(FramePathAllocation, RestingFingersCostNoAllocationFromKernelEventsToTheProcessor)
{
    const auto parsed = readEvemuRecording(KORVANTA_RECORDINGS_DIR "/CyPS2-Cypress-Trackpad.two_finger_press.events");
    ASSERT_TRUE(parsed.recording) << parsed.error;
    const EvemuRecording& recording = *parsed.recording;

    QTemporaryDir settings;
    UserDefaults defaults(QStringLiteral("com.velmor.korvanta"), settings.path());
    VirtualScheduler clock;
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral("/nonexistent"));
    MultitouchService service(defaults, provider, {}, clock);
    TouchFrameAssembler assembler(recording.axes);

    std::size_t frames = 0;
    // The second pass plays the hand again ten seconds later.
    std::vector<input_event> later = recording.events;
    for (input_event& event : later)
        event.input_event_sec += 10;
    const auto play = [&](const std::vector<input_event>& events) {
        for (const input_event& event : events) {
            if (assembler.process(event)) {
                provider->receive(assembler.touches().data(), assembler.touches().size(), assembler.timestamp());
                ++frames;
            }
        }
    };
    play(recording.events);
    const std::size_t before = allocationCount();
    frames = 0;
    play(later);
    EXPECT_GT(frames, 20u);
    EXPECT_EQ(allocationCount() - before, 0u);
}

} // namespace
} // namespace korvanta
