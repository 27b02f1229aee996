#include "engine/touch_frame_processor.h"

#include "gesture_stream.h"

#include <benchmark/benchmark.h>

namespace korvanta {
namespace {

// One iteration is one frame; the stream repeats with its clock moving on.
void playStream(benchmark::State& state, const std::vector<TrackpadContactFrame>& stream)
{
    TouchFrameProcessor processor;
    // The smallest corner squares: the palm filter works on every frame, yet
    // the resting finger of the drawing is not taken for a palm.
    processor.setCornerPalmRejection({true, 0.0});
    std::size_t index = 0;
    double offset = 0;
    for (auto _ : state) {
        const TrackpadContactFrame& frame = stream[index];
        const double t = frame.timestamp + offset;
        benchmark::DoNotOptimize(processor.process(frame.samples, t, t));
        if (++index == stream.size()) {
            index = 0;
            offset += 2.0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void taps(benchmark::State& state) { playStream(state, GestureStream::taps(static_cast<int>(state.range(0)))); }
void edgeSlide(benchmark::State& state)
{
    playStream(state, GestureStream::edgeSlide(static_cast<int>(state.range(0))));
}
void cornerDrawing(benchmark::State& state) { playStream(state, GestureStream::cornerDrawing()); }

BENCHMARK(taps)->DenseRange(1, 5);
BENCHMARK(edgeSlide)->DenseRange(1, 5);
BENCHMARK(cornerDrawing);

} // namespace
} // namespace korvanta

BENCHMARK_MAIN();
