#include "engine/touch_frame_processor.h"

#include "gesture_stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace korvanta {
namespace {

// Frames arrive on the reader thread while the main thread presses the
// button, changes settings, resets and claims sequences. Run under
// ThreadSanitizer, any unguarded state shows up as a report.
TEST(TouchFrameProcessorConcurrency, FramesAndMainThreadOperationsInterleaveSafely)
{
    std::vector<std::vector<TrackpadContactFrame>> streams;
    for (int fingers = 1; fingers <= 5; ++fingers)
        streams.push_back(GestureStream::taps(fingers));
    streams.push_back(GestureStream::edgeSlide(2));
    streams.push_back(GestureStream::cornerDrawing());

    TouchFrameProcessor processor;
    std::atomic<bool> readerDone{false};
    std::atomic<std::uint64_t> highestGenerationSeen{0};
    std::atomic<std::size_t> recognised{0};

    std::thread reader([&] {
        double offset = 0;
        for (int round = 0; round < 30; ++round) {
            for (const auto& stream : streams) {
                for (const TrackpadContactFrame& frame : stream) {
                    const double t = frame.timestamp + offset;
                    const FrameRecognition result = processor.process(frame.samples, t, t);
                    if (!result.isEmpty()) {
                        ++recognised;
                        std::uint64_t seen = highestGenerationSeen.load();
                        while (result.generation > seen && !highestGenerationSeen.compare_exchange_weak(seen, result.generation)) { }
                    }
                }
                offset += 2.0;
            }
        }
        readerDone = true;
    });

    std::uint64_t resets = 0;
    int step = 0;
    while (!readerDone) {
        const double now = 0.001 * step;
        switch (step % 8) {
        case 0:
            processor.beginPhysicalClick(now);
            processor.registerPressureStage(step % 16 == 0 ? 2 : 1);
            break;
        case 1:
            if (const auto click = processor.completePhysicalClick(now))
                processor.finalizePhysicalClick(click->sequence, click->generation);
            break;
        case 2:
            processor.setCornerPalmRejection({step % 16 == 2, 0.5});
            break;
        case 3:
            processor.setMaximumTapInterval(step % 16 == 3 ? 0.4 : 0.25);
            EXPECT_EQ(processor.maximumTipTapInterval(), processor.maximumTapInterval());
            break;
        case 4:
            processor.finalize({2, 1}, 0);
            processor.finalizeTipTap({1, TipTapDirection::right, 1}, 0);
            break;
        case 5:
            if (step % 64 == 5) {
                processor.reset();
                ++resets;
            }
            break;
        case 6:
            processor.isCurrent(resets);
            EXPECT_EQ(processor.maximumClickInterval(), 0.25);
            break;
        case 7:
            std::this_thread::yield();
            break;
        }
        ++step;
    }
    reader.join();

    // No result carries a generation the processor has not reached.
    std::uint64_t current = 0;
    while (!processor.isCurrent(current))
        ++current;
    EXPECT_LE(highestGenerationSeen.load(), current);
    EXPECT_GE(current, resets);
    EXPECT_GT(recognised.load(), 0u);
}

} // namespace
} // namespace korvanta
