// Counts allocations through a replaced global allocator, so it runs in an
// executable of its own.

#include "engine/touch_frame_processor.h"

#include "counting_allocator.h"
#include "gesture_stream.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(TouchFrameProcessorAllocation, TheFramePathAllocatesNothingInTheSteadyState)
{
    std::vector<std::vector<TrackpadContactFrame>> streams;
    for (int fingers = 1; fingers <= 5; ++fingers) {
        streams.push_back(GestureStream::taps(fingers));
        streams.push_back(GestureStream::edgeSlide(fingers));
    }
    streams.push_back(GestureStream::cornerDrawing());

    TouchFrameProcessor processor;
    // The smallest corner squares: the palm filter works on every frame, yet
    // the resting finger of the drawing is not taken for a palm.
    processor.setCornerPalmRejection({true, 0.0});
    std::size_t taps = 0;
    std::size_t slides = 0;
    std::size_t drawings = 0;
    double offset = 0;
    const auto playAll = [&] {
        for (const auto& stream : streams) {
            for (const TrackpadContactFrame& frame : stream) {
                const double t = frame.timestamp + offset;
                const FrameRecognition result = processor.process(frame.samples, t, t);
                taps += result.tapSequence.has_value();
                slides += result.edgeSlide.has_value();
                drawings += result.anchorDraw.has_value();
            }
            offset += 2.0;
        }
    };

    playAll();
    const std::size_t before = allocationCount();
    for (int round = 0; round < 20; ++round)
        playAll();
    const std::size_t allocations = allocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    // The streams did exercise the recognisers.
    EXPECT_GT(taps, 0u);
    EXPECT_GT(slides, 0u);
    EXPECT_GT(drawings, 0u);
}

TEST(TouchFrameProcessorAllocation, TheCounterSeesAllocations)
{
    const std::size_t before = allocationCount();
    auto* value = new int(7);
    EXPECT_EQ(allocationCount() - before, 1u);
    delete value;
}

} // namespace
} // namespace korvanta
