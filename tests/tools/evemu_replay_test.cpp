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
         {QStringLiteral("Detected 2-finger single force click (stage 2)")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const auto parsed = readEvemuRecording(std::string(KORVANTA_RECORDINGS_DIR) + "/" + row.file);
        ASSERT_TRUE(parsed.recording) << parsed.error;
        EXPECT_EQ(replayEvemuRecording(*parsed.recording), row.expected);
    }
}

} // namespace
} // namespace korvanta
