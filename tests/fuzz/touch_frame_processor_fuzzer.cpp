// The frame processor fed frames and button events straight from the bytes:
// up to 31 samples a frame with repeated identifiers, non-finite and huge
// positions, clocks that run backwards, clicks and settings changes between
// frames. Whatever arrives, every reported gesture keeps its promises.
#include "engine/touch_frame_processor.h"
#include "fuzz_input.h"
#include "recognition_promises.h"

#include <array>
#include <cstdint>
#include <limits>

namespace korvanta {
namespace {

Point position(FuzzInput& input)
{
    switch (input.take<std::uint8_t>() % 4) {
    case 0:
        // The bytes as they come: NaN, infinities, huge and tiny values.
        return {input.take<double>(), input.take<double>()};
    case 1: {
        constexpr std::array<double, 6> odd = {std::numeric_limits<double>::quiet_NaN(),
                                               std::numeric_limits<double>::infinity(),
                                               -std::numeric_limits<double>::infinity(),
                                               std::numeric_limits<double>::max(),
                                               -2147483648.0,
                                               1e-300};
        return {odd[input.take<std::uint8_t>() % odd.size()], odd[input.take<std::uint8_t>() % odd.size()]};
    }
    default:
        // On the surface and a little beyond, where the gestures happen.
        return {input.take<std::uint16_t>() / 50000.0 - 0.1, input.take<std::uint16_t>() / 50000.0 - 0.1};
    }
}

} // namespace
} // namespace korvanta

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    FuzzInput input(data, size);
    TouchFrameProcessor processor;
    double timestamp = 0;
    double receivedAt = 100;
    std::optional<TapSequence> lastTap;
    std::uint64_t lastGeneration = 0;
    while (!input.empty()) {
        const std::uint8_t operation = input.take<std::uint8_t>();
        // Steps of up to a quarter second either way: time may run backwards.
        timestamp += input.take<std::int8_t>() / 512.0;
        receivedAt += input.take<std::int8_t>() / 512.0;
        switch (operation % 12) {
        case 0:
            processor.beginPhysicalClick(receivedAt);
            break;
        case 1:
            processor.registerPressureStage(input.take<std::int8_t>());
            break;
        case 2:
            requireKeptPromises(processor.completePhysicalClick(timestamp));
            break;
        case 3:
            if (lastTap)
                processor.finalize(*lastTap, lastGeneration);
            break;
        case 4:
            processor.setCornerPalmRejection({(input.take<std::uint8_t>() & 1) != 0, input.take<std::uint8_t>() / 255.0});
            break;
        case 5:
            processor.reset();
            break;
        default: {
            const int count = input.take<std::uint8_t>() % 32;
            std::array<TouchSample, 31> frame;
            for (int i = 0; i < count; ++i)
                frame[std::size_t(i)] = {input.take<std::uint8_t>() % 8, position(input)};
            const FrameRecognition result =
                processor.process({frame.data(), std::size_t(count)}, timestamp, receivedAt);
            requireKeptPromises(result);
            if (result.tapSequence) {
                lastTap = result.tapSequence;
                lastGeneration = result.generation;
            }
        }
        }
    }
    return 0;
}
