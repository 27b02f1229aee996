#pragma once

#include "engine/anchor_draw_recognizer.h"
#include "engine/corner_palm_rejection_filter.h"
#include "engine/corner_palm_rejection_settings.h"
#include "engine/edge_slide_recognizer.h"
#include "engine/frame_recognition.h"
#include "engine/multi_tap_recognizer.h"
#include "engine/physical_click_recognizer.h"
#include "engine/physical_click_sequence.h"
#include "engine/tap_sequence.h"
#include "engine/tip_tap_recognizer.h"
#include "engine/tip_tap_sequence.h"
#include "engine/tip_tap_sequence_recognizer.h"
#include "engine/touch_sample.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>

namespace korvanta {

// The single owner of all recogniser state. Frames arrive on the contact
// provider's delivery thread while clicks, settings and finalisation come
// from the main thread, so one lock guards everything. It is held only while
// the processor's own values change: nothing is called out and no other lock
// is taken under it. Every result carries the generation, which moves on at
// each reset and palm-settings change; the finalize operations claim a
// sequence only for the current generation, so nothing recognised before a
// reset is reported after it.
class TouchFrameProcessor {
public:
    struct CompletedPhysicalClick {
        PhysicalClickSequence sequence;
        std::uint64_t generation = 0;

        bool operator==(const CompletedPhysicalClick&) const = default;
    };

    // How long after the last frame with fingers a mouse-down still takes its
    // finger count: the fingers may lift just before the button reports.
    static constexpr double clickFingerLookBack = 0.12; // seconds

    TouchFrameProcessor() = default;
    TouchFrameProcessor(const TouchFrameProcessor&) = delete;
    TouchFrameProcessor& operator=(const TouchFrameProcessor&) = delete;

    // Provider's delivery thread. `timestamp` is the frame's own (provider
    // clock), `receivedAt` the system uptime at reception, both in seconds.
    FrameRecognition process(std::span<const TouchSample> frame, double timestamp, double receivedAt);

    // Main thread, at a mouse-down; `receivedAt` in seconds of system uptime.
    void beginPhysicalClick(double receivedAt);
    // Main thread, at a pressure event; stage 2 and above mark a Force Click.
    void registerPressureStage(int stage);
    // Main thread, at a mouse-up; `timestamp` is the event's, in seconds.
    std::optional<CompletedPhysicalClick> completePhysicalClick(double timestamp);

    // Main thread. Each claims the sequence only if `generation` is current
    // and the recogniser still holds exactly `expected`.
    std::optional<TapSequence> finalize(const TapSequence& expected, std::uint64_t generation);
    std::optional<TipTapSequence> finalizeTipTap(const TipTapSequence& expected, std::uint64_t generation);
    std::optional<PhysicalClickSequence> finalizePhysicalClick(const PhysicalClickSequence& expected,
                                                               std::uint64_t generation);

    // Main thread.
    bool isCurrent(std::uint64_t generation) const;

    // Main thread; seconds.
    double maximumTapInterval() const;
    double maximumTipTapInterval() const;
    double maximumClickInterval() const;
    // Main thread. The tap waiting interval, for taps and tip-taps alike;
    // physical clicks keep their own.
    void setMaximumTapInterval(double seconds);

    // Main thread. A change starts a new generation, and fingers that are down
    // when it happens are ignored until all of them have lifted.
    void setCornerPalmRejection(const CornerPalmRejectionSettings& settings);

    // Main thread. Everything back to its initial state except the tap
    // interval and the palm settings; the generation moves on.
    void reset();

private:
    struct PendingPhysicalClick {
        int fingers = 0; // 2 to 5
        bool reachedForceStage = false;
    };

    // Lock held.
    void resetRecognizers();
    void resetGestureRecognizersForClick();

    mutable std::mutex m_lock;
    MultiTapRecognizer m_multiTap;
    AnchorDrawRecognizer m_anchorDraw;
    EdgeSlideRecognizer m_edgeSlide;
    TipTapRecognizer m_tipTap;
    TipTapSequenceRecognizer m_tipTapSequence;
    PhysicalClickRecognizer m_physicalClick;
    CornerPalmRejectionFilter m_cornerPalmFilter;
    int m_rawContactCount = 0;
    bool m_suppressUntilRawLift = false;
    std::uint64_t m_generation = 0;
    int m_activeFingerCount = 0;
    int m_lastContactFingerCount = 0;
    double m_lastContactReceivedAt = 0;
    bool m_suppressTapUntilLift = false;
    std::optional<PendingPhysicalClick> m_pendingPhysicalClick;
};

} // namespace korvanta
