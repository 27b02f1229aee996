#include "evemu_replay.h"
#include "qt_test_printers.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(EvemuReplay, RecordingsOfRealPadsGiveWhatTheHandDid)
{
    struct Row {
        const char* file;
        QStringList expected;
    };
    // The two "press" recordings rest the fingers too long for a tap, but the
    // pad also reports its button pressed and released under them (BTN_RIGHT):
    // a physical click with that many fingers.
    const Row rows[] = {
        {"multitouch/recordings/CyPS2-Cypress-Trackpad.two_finger_tap.events",
         {QStringLiteral("Detected 2-finger single tap")}},
        {"multitouch/recordings/CyPS2-Cypress-Trackpad.three_finger_tap.events",
         {QStringLiteral("Detected 3-finger single tap")}},
        {"multitouch/recordings/AlpsPS2-ALPS-GlidePoint.2-finger-tap.events",
         {QStringLiteral("Detected 2-finger single tap")}},
        {"multitouch/recordings/CyPS2-Cypress-Trackpad.two_finger_press.events",
         {QStringLiteral("Detected 2-finger single soft click (stage 1)")}},
        {"multitouch/recordings/CyPS2-Cypress-Trackpad.three_finger_press.events",
         {QStringLiteral("Detected 3-finger single soft click (stage 1)")}},
        {"multitouch/recordings/AlpsPS2-ALPS-GlidePoint.double-tap.events", {}},
        {"mouseevents/recordings/two-finger-click.events", {QStringLiteral("Detected 2-finger single soft click (stage 1)")}},
        {"mouseevents/recordings/three-finger-click.events",
         {QStringLiteral("Detected 3-finger single soft click (stage 1)")}},
        {"mouseevents/recordings/two-finger-force-click.events",
         {QStringLiteral("Detected 2-finger single deep click (stage 2)")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const auto parsed = readEvemuRecording(std::string(KORVANTA_RECORDINGS_DIR) + "/" + row.file);
        ASSERT_TRUE(parsed.recording) << parsed.error;
        EXPECT_EQ(replayEvemuRecording(*parsed.recording), row.expected);
    }
}

// A semi-multitouch pad's slots hold the corners of the box around the
// fingers; where within it each finger lies is not known.
class SemiMultitouchPad {
public:
    SemiMultitouchPad()
    {
        m_recording.axes.set(ABS_MT_SLOT, {0, 0, 1, 0, 0, 0});
        m_recording.axes.set(ABS_MT_POSITION_X, {0, 0, 2000, 0, 0, 0});
        m_recording.axes.set(ABS_MT_POSITION_Y, {0, 0, 1400, 0, 0, 0});
        m_recording.axes.set(ABS_MT_TRACKING_ID, {0, 0, 65535, 0, 0, 0});
        m_recording.axes.setSemiMultitouch(true);
    }

    // The box's corners in surface units, y growing upwards, at `seconds`.
    SemiMultitouchPad& box(double seconds, double left, double bottom, double right, double top)
    {
        if (!m_down) {
            add(seconds, EV_KEY, BTN_TOOL_DOUBLETAP, 1);
            add(seconds, EV_KEY, BTN_TOUCH, 1);
        }
        corner(seconds, 0, left, bottom);
        corner(seconds, 1, right, top);
        m_down = true;
        return sync(seconds);
    }

    SemiMultitouchPad& lift(double seconds)
    {
        for (int slot = 0; slot < 2; ++slot) {
            add(seconds, EV_ABS, ABS_MT_SLOT, slot);
            add(seconds, EV_ABS, ABS_MT_TRACKING_ID, -1);
        }
        add(seconds, EV_KEY, BTN_TOOL_DOUBLETAP, 0);
        add(seconds, EV_KEY, BTN_TOUCH, 0);
        m_down = false;
        return sync(seconds);
    }

    const EvemuRecording& recording() const { return m_recording; }

private:
    void corner(double seconds, int slot, double x, double y)
    {
        add(seconds, EV_ABS, ABS_MT_SLOT, slot);
        if (!m_down)
            add(seconds, EV_ABS, ABS_MT_TRACKING_ID, 20 + slot);
        add(seconds, EV_ABS, ABS_MT_POSITION_X, static_cast<int>(x * 2000));
        add(seconds, EV_ABS, ABS_MT_POSITION_Y, static_cast<int>((1 - y) * 1400));
    }

    SemiMultitouchPad& sync(double seconds)
    {
        add(seconds, EV_SYN, SYN_REPORT, 0);
        return *this;
    }

    void add(double seconds, unsigned int type, unsigned int code, int value)
    {
        m_recording.events.push_back(makeInputEvent(seconds, type, code, value));
    }

    EvemuRecording m_recording;
    bool m_down = false;
};

TEST(EvemuReplay, ASemiMultitouchPadSlidesAlongTheEdgeOnlyWithTheWholeBoxBesideIt)
{
    struct Row {
        const char* name;
        SemiMultitouchPad pad;
        QStringList expected;
    };
    const Row rows[] = {
        // One finger lies beyond the edge band; the corners settle and the
        // middle of the box sinks by about a step while the fingers rest.
        {"a two-finger tap reaching out of the band",
         SemiMultitouchPad().box(0, 0.029, 0.4, 0.313, 0.6).box(0.025, 0.029, 0.372, 0.313, 0.572).lift(0.1),
         {QStringLiteral("Detected 2-finger single tap")}},
        {"a slide with the whole box in the band",
         SemiMultitouchPad()
             .box(0, 0.05, 0.4, 0.25, 0.5)
             .box(0.02, 0.05, 0.45, 0.25, 0.55)
             .lift(0.5),
         {QStringLiteral("Detected 2-finger left edge slide up")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(replayEvemuRecording(row.pad.recording()), row.expected);
    }
}

} // namespace
} // namespace korvanta
