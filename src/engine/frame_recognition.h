#pragma once

#include "engine/anchor_draw_event.h"
#include "engine/edge_slide_event.h"
#include "engine/tap_sequence.h"
#include "engine/tip_tap_sequence.h"

#include <cstdint>
#include <optional>

namespace korvanta {

// What one frame yielded, stamped with the frame processor's generation so
// that the main thread can drop results a reset has overtaken.
struct FrameRecognition {
    std::uint64_t generation = 0;
    std::optional<AnchorDrawEvent> anchorDraw;
    std::optional<EdgeSlideEvent> edgeSlide;
    std::optional<TipTapSequence> tipTapSequence;
    std::optional<TapSequence> tapSequence;

    // Generation 0 and nothing recognised; what a suppressed frame yields.
    static constexpr FrameRecognition empty() { return {}; }

    // Nothing recognised, whatever the generation.
    constexpr bool isEmpty() const { return !anchorDraw && !edgeSlide && !tipTapSequence && !tapSequence; }

    bool operator==(const FrameRecognition&) const = default;
};

} // namespace korvanta
