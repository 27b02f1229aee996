#pragma once

#include "engine/anchor_draw_event.h"
#include "engine/edge_slide_event.h"
#include "engine/frame_recognition.h"
#include "engine/physical_click_sequence.h"
#include "engine/tip_tap_event.h"
#include "engine/tap_sequence.h"
#include "engine/tip_tap_sequence.h"
#include "engine/touch_frame_processor.h"
#include "engine/trackpad_contact_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvanta {

// Scripted touches for recogniser tests: each scripted frame lists what the
// fingers did since the previous one; the script turns it into the contact
// frame a provider would deliver (fingers in landing order).
struct FingerChange {
    enum class Kind { down, move, up };
    Kind kind = Kind::down;
    std::int32_t id = 0;
    Point position;
};

inline FingerChange down(std::int32_t id, double x, double y) { return {FingerChange::Kind::down, id, {x, y}}; }
inline FingerChange move(std::int32_t id, double x, double y) { return {FingerChange::Kind::move, id, {x, y}}; }
inline FingerChange up(std::int32_t id) { return {FingerChange::Kind::up, id, {}}; }

struct ScriptedFrame {
    double timestamp = 0;
    std::vector<FingerChange> changes;
};

// A frame at `t` after `changes`; without changes, the fingers stay as they were.
inline ScriptedFrame at(double t, std::initializer_list<FingerChange> changes = {}) { return {t, changes}; }

class TouchScript {
public:
    TrackpadContactFrame frame(const ScriptedFrame& scripted)
    {
        for (const FingerChange& change : scripted.changes) {
            switch (change.kind) {
            case FingerChange::Kind::down:
                m_fingers.push_back({change.id, change.position});
                break;
            case FingerChange::Kind::move:
                for (TouchSample& finger : m_fingers) {
                    if (finger.id == change.id)
                        finger.position = change.position;
                }
                break;
            case FingerChange::Kind::up:
                std::erase_if(m_fingers, [&](const TouchSample& finger) { return finger.id == change.id; });
                break;
            }
        }
        TrackpadContactFrame frame;
        frame.timestamp = scripted.timestamp;
        for (const TouchSample& finger : m_fingers)
            frame.samples.push_back(finger);
        return frame;
    }

private:
    std::vector<TouchSample> m_fingers;
};

// One scripted frame and what the recogniser should yield for it.
template <typename Result>
struct Expect {
    ScriptedFrame frame;
    std::optional<Result> result = std::nullopt;
};

inline std::string frameTrace(std::size_t index, const ScriptedFrame& frame)
{
    return "frame " + std::to_string(index) + " at " + std::to_string(frame.timestamp);
}

template <typename Result>
std::vector<Expect<Result>> concat(std::initializer_list<std::vector<Expect<Result>>> parts)
{
    std::vector<Expect<Result>> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// Feeds each scripted frame to `recognizer` and checks what it yields.
template <typename Recognizer, typename Result>
void playSteps(Recognizer& recognizer, TouchScript& script, const std::vector<Expect<Result>>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(frameTrace(i, steps[i].frame));
        const TrackpadContactFrame frame = script.frame(steps[i].frame);
        const DistinctTouchSamples samples(frame.samples);
        if constexpr (requires { recognizer.process(samples); })
            EXPECT_EQ(recognizer.process(samples), steps[i].result);
        else
            EXPECT_EQ(recognizer.process(samples, frame.timestamp), steps[i].result);
    }
}

inline void PrintTo(const TapSequence& s, std::ostream* os) { *os << "(" << s.fingers << ", " << s.taps << ")"; }

inline void PrintTo(const TipTapSequence& s, std::ostream* os)
{
    *os << "(anchor " << s.anchorID << ", " << (s.direction == TipTapDirection::left ? "left" : "right") << ", "
        << s.taps << ")";
}

inline void PrintTo(const TipTapEvent& e, std::ostream* os)
{
    *os << "(anchor " << e.anchorID << ", " << (e.direction == TipTapDirection::left ? "left" : "right") << ")";
}

inline void PrintTo(const PhysicalClickSequence& s, std::ostream* os)
{
    *os << "(" << s.fingers << ", " << s.clicks << ", "
        << (s.pressure ? std::string(rawValue(*s.pressure)) : std::string("any")) << ")";
}

inline void PrintTo(const EdgeSlideEvent& e, std::ostream* os)
{
    *os << "(" << e.fingers << ", " << rawValue(e.side) << ", " << e.steps << ")";
}

inline void PrintTo(const AnchorDrawEvent& e, std::ostream* os)
{
    *os << "(" << rawValue(e.corner) << ", " << rawValue(e.pattern) << ")";
}

inline void PrintTo(DrawPattern p, std::ostream* os) { *os << rawValue(p); }

inline void PrintTo(const FrameRecognition& r, std::ostream* os)
{
    *os << "generation " << r.generation;
    if (r.anchorDraw)
        PrintTo(*r.anchorDraw, os);
    if (r.edgeSlide)
        PrintTo(*r.edgeSlide, os);
    if (r.tipTapSequence)
        PrintTo(*r.tipTapSequence, os);
    if (r.tapSequence)
        PrintTo(*r.tapSequence, os);
}

inline void PrintTo(const TouchFrameProcessor::CompletedPhysicalClick& c, std::ostream* os)
{
    PrintTo(c.sequence, os);
    *os << " generation " << c.generation;
}

} // namespace korvanta
