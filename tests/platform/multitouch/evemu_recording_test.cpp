#include "evemu_recording.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvanta {
namespace {

TEST(EvemuRecording, ReadsTheDeviceDescriptionAndTheEvents)
{
    std::istringstream text(R"(# EVEMU 1.3
N: Test Pad  
I: 0018 06cb 7e7e 0100
P: 05 00 00 00 00 00 00 00
B: 01 00 00 00 00 00 00 00 00
B: 01 00 00 01 00 00 00 00 00
B: 03 03 00 00 00 00 80 60 02
A: 35 0 1200 0 0 12
A: 18 0 255 0 0
################################
#      Waiting for events      #
################################
E: 12.000100 0003 0039 -001	# EV_ABS / ABS_MT_TRACKING_ID   -1
E: 12.250000 0000 0000 0000	# ------------ SYN_REPORT (0) ----------
)");
    const EvemuParseResult parsed = parseEvemuRecording(text);
    ASSERT_TRUE(parsed.recording) << parsed.error;
    const EvemuRecording& recording = *parsed.recording;
    EXPECT_EQ(recording.name, "Test Pad");
    EXPECT_EQ(recording.id, (std::array<unsigned int, 4>{0x18, 0x06cb, 0x7e7e, 0x100}));
    EXPECT_TRUE(recording.hasProperty(INPUT_PROP_POINTER));
    EXPECT_TRUE(recording.hasProperty(INPUT_PROP_BUTTONPAD));
    EXPECT_FALSE(recording.hasProperty(INPUT_PROP_DIRECT));
    // The second B: line of a type continues its bitmap.
    EXPECT_TRUE(recording.hasCode(EV_KEY, 0x50));
    EXPECT_TRUE(recording.hasCode(EV_ABS, ABS_MT_POSITION_X));
    EXPECT_TRUE(recording.hasCode(EV_ABS, ABS_MT_TRACKING_ID));
    EXPECT_FALSE(recording.hasCode(EV_ABS, ABS_MT_PRESSURE));

    const auto x = recording.axes.find(ABS_MT_POSITION_X);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->maximum, 1200);
    EXPECT_EQ(x->resolution, 12);
    ASSERT_TRUE(recording.axes.find(ABS_PRESSURE));
    EXPECT_EQ(recording.axes.find(ABS_PRESSURE)->resolution, 0);
    EXPECT_FALSE(recording.axes.find(ABS_MT_POSITION_Y));

    ASSERT_EQ(recording.events.size(), 2U);
    EXPECT_EQ(recording.events[0].input_event_sec, 12);
    EXPECT_EQ(recording.events[0].input_event_usec, 100);
    EXPECT_EQ(recording.events[0].type, EV_ABS);
    EXPECT_EQ(recording.events[0].code, ABS_MT_TRACKING_ID);
    EXPECT_EQ(recording.events[0].value, -1);
    EXPECT_EQ(recording.events[1].input_event_usec, 250000);
}

TEST(EvemuRecording, NamesTheFirstLineItCannotRead)
{
    struct Row {
        const char* name;
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"unknown tag", "N: Pad\nX: 1 2\n", "line 2: X: 1 2"},
        {"event without value", "E: 1.000000 0003 0035\n", "line 1: E: 1.000000 0003 0035"},
        {"time without microseconds", "E: 1 0003 0035 7\n", "line 1: E: 1 0003 0035 7"},
        {"byte out of range", "P: 100\n", "line 1: P: 100"},
        {"short axis", "A: 35 0 1200\n", "line 1: A: 35 0 1200"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream text(row.text);
        const EvemuParseResult parsed = parseEvemuRecording(text);
        EXPECT_FALSE(parsed.recording);
        EXPECT_EQ(parsed.error, row.error);
    }
}

TEST(EvemuRecording, AMissingFileIsAnError)
{
    const EvemuParseResult parsed = readEvemuRecording("/nonexistent/recording.events");
    EXPECT_FALSE(parsed.recording);
    EXPECT_EQ(parsed.error, "cannot open /nonexistent/recording.events");
}

} // namespace
} // namespace korvanta
