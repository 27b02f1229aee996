#pragma once

#include "engine/edge_slide_recognizer.h"
#include "engine/frame_recognition.h"
#include "engine/touch_frame_processor.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <optional>

namespace korvanta {

// What the engine promises of every gesture it reports, whatever it was fed.
inline void requireKeptPromises(const FrameRecognition& result)
{
    if (const auto& slide = result.edgeSlide) {
        FUZZ_REQUIRE(slide->fingers >= 2 && slide->fingers <= 5);
        FUZZ_REQUIRE(slide->side == EdgeSlideSide::left || slide->side == EdgeSlideSide::right);
        FUZZ_REQUIRE(slide->steps != 0);
        FUZZ_REQUIRE(std::abs(slide->steps) <= EdgeSlideRecognizer{}.maximumStepsPerFrame());
    }
    if (const auto& tap = result.tapSequence) {
        FUZZ_REQUIRE(tap->fingers >= 2);
        FUZZ_REQUIRE(tap->taps >= 1 && tap->taps <= 3);
    }
    if (const auto& tipTap = result.tipTapSequence)
        FUZZ_REQUIRE(tipTap->taps >= 1 && tipTap->taps <= 3);
}

inline void requireKeptPromises(const std::optional<TouchFrameProcessor::CompletedPhysicalClick>& click)
{
    if (!click)
        return;
    FUZZ_REQUIRE(click->sequence.fingers >= 2 && click->sequence.fingers <= 5);
    FUZZ_REQUIRE(click->sequence.clicks >= 1 && click->sequence.clicks <= 3);
}

} // namespace korvanta
