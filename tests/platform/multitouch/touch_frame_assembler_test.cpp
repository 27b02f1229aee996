#include "platform/multitouch/touch_frame_assembler.h"

#include "evemu_recording.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace korvanta {
namespace {

struct Contact {
    int id = 0;
    int state = 0;
    float x = 0.0F;
    float y = 0.0F;
};

struct Frame {
    double timestamp = 0.0;
    std::vector<Contact> contacts;
};

std::vector<Frame> assemble(const EvdevAxisTable& axes, const std::vector<input_event>& events)
{
    TouchFrameAssembler assembler(axes);
    std::vector<Frame> frames;
    for (const input_event& event : events) {
        if (!assembler.process(event))
            continue;
        Frame& frame = frames.emplace_back();
        frame.timestamp = assembler.timestamp();
        for (const TouchRecord& record : assembler.touches())
            frame.contacts.push_back({record.identifier, record.state, record.x, record.y});
    }
    return frames;
}

// The finger counts of successive frames with repeats folded: a tap is {2, 0}.
std::vector<std::size_t> fingerCountRuns(const std::vector<Frame>& frames)
{
    std::vector<std::size_t> runs;
    for (const Frame& frame : frames) {
        if (runs.empty() || runs.back() != frame.contacts.size())
            runs.push_back(frame.contacts.size());
    }
    return runs;
}

EvemuRecording load(const std::string& file)
{
    EvemuParseResult parsed = readEvemuRecording(std::string(KORVANTA_RECORDINGS_DIR) + "/" + file);
    EXPECT_TRUE(parsed.recording) << parsed.error;
    return parsed.recording.value_or(EvemuRecording{});
}

TEST(TouchFrameAssemblerRecordings, FramesAndFingerCountsMatchTheHand)
{
    struct Row {
        const char* file;
        std::vector<std::size_t> fingerCounts;
    };
    const Row rows[] = {
        {"CyPS2-Cypress-Trackpad.two_finger_tap.events", {2, 0}},
        // One position and BTN_TOOL_TRIPLETAP: three fingers all the same.
        {"CyPS2-Cypress-Trackpad.three_finger_tap.events", {3, 0}},
        {"CyPS2-Cypress-Trackpad.two_finger_press.events", {1, 2, 0}},
        {"CyPS2-Cypress-Trackpad.three_finger_press.events", {2, 3, 0}},
        {"AlpsPS2-ALPS-GlidePoint.2-finger-tap.events", {1, 2, 1, 0}},
        {"AlpsPS2-ALPS-GlidePoint.double-tap.events", {1, 0, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const EvemuRecording recording = load(row.file);
        std::size_t reports = 0;
        for (const input_event& event : recording.events)
            reports += event.type == EV_SYN && event.code == SYN_REPORT;

        const std::vector<Frame> frames = assemble(recording.axes, recording.events);
        EXPECT_EQ(frames.size(), reports);
        EXPECT_EQ(fingerCountRuns(frames), row.fingerCounts);
        ASSERT_FALSE(frames.empty());
        EXPECT_TRUE(frames.back().contacts.empty());

        for (std::size_t index = 0; index < frames.size(); ++index) {
            if (index > 0) {
                EXPECT_GE(frames[index].timestamp, frames[index - 1].timestamp);
            }
            std::set<int> ids;
            for (const Contact& contact : frames[index].contacts) {
                EXPECT_TRUE(ids.insert(contact.id).second) << "frame " << index << " repeats id " << contact.id;
                EXPECT_GE(contact.x, 0.0F);
                EXPECT_LE(contact.x, 1.0F);
                EXPECT_GE(contact.y, 0.0F);
                EXPECT_LE(contact.y, 1.0F);
            }
        }
    }
}

TEST(TouchFrameAssemblerRecordings, CypressThreeFingerTapKeepsItsThreeFingersWhereTheKnownOneIs)
{
    const EvemuRecording recording = load("CyPS2-Cypress-Trackpad.three_finger_tap.events");
    const std::vector<Frame> frames = assemble(recording.axes, recording.events);
    ASSERT_EQ(frames.size(), 6U);

    const Frame& first = frames.front();
    EXPECT_DOUBLE_EQ(first.timestamp, 1382570952.534113);
    ASSERT_EQ(first.contacts.size(), 3U);
    // Slot 0 holds the one reported position (y grows upwards), slot 1 a
    // tracking id without one, the third finger only the tool. The pad is
    // semi-multitouch, so all three stand at that position under identifiers
    // of their own, none of them a tracking id the pad hands out.
    for (const Contact& contact : first.contacts) {
        EXPECT_EQ(contact.state, touchStateLanded);
        EXPECT_FLOAT_EQ(contact.x, 642.0F / 1600.0F);
        EXPECT_FLOAT_EQ(contact.y, 1.0F - 252.0F / 900.0F);
        EXPECT_GT(contact.id, 65535);
    }
    EXPECT_NE(first.contacts[0].id, first.contacts[1].id);
    EXPECT_NE(first.contacts[1].id, first.contacts[2].id);

    for (std::size_t index = 1; index + 1 < frames.size(); ++index) {
        SCOPED_TRACE(index);
        ASSERT_EQ(frames[index].contacts.size(), 3U);
        for (std::size_t finger = 0; finger < 3; ++finger) {
            EXPECT_EQ(frames[index].contacts[finger].id, first.contacts[finger].id);
            EXPECT_EQ(frames[index].contacts[finger].state, touchStateTouching);
        }
    }
    EXPECT_FLOAT_EQ(frames[3].contacts[0].x, 641.0F / 1600.0F);
}

TEST(TouchFrameAssemblerRecordings, SemiMultitouchFingersSpanTheBoxAtItsMiddleHeightAndChangeIdentityWithTheirNumber)
{
    // The ALPS pad's slots hold the corners of the box around two fingers, and
    // the corners jump by far more than a tap allows while the hand rests. The
    // fingers stand at the box's left and right edges, so that no finger seems
    // nearer an edge of the pad than the box reaches.
    const EvemuRecording recording = load("AlpsPS2-ALPS-GlidePoint.2-finger-tap.events");
    ASSERT_TRUE(recording.axes.isSemiMultitouch());
    const std::vector<Frame> frames = assemble(recording.axes, recording.events);

    std::vector<std::int32_t> idsByCount[3];
    for (const Frame& frame : frames) {
        if (frame.contacts.size() == 2) {
            SCOPED_TRACE(frame.timestamp);
            EXPECT_FLOAT_EQ(frame.contacts[0].x, 733.0F / 2000.0F);
            EXPECT_FLOAT_EQ(frame.contacts[1].x, 1333.0F / 2000.0F);
            EXPECT_FLOAT_EQ(frame.contacts[0].y, frame.contacts[1].y);
        }
        if (!frame.contacts.empty() && frame.contacts.size() < 3)
            idsByCount[frame.contacts.size()].push_back(frame.contacts[0].id);
    }
    // One finger, then two, then one again: the finger left alone is not
    // taken for the one that landed first.
    ASSERT_FALSE(idsByCount[1].empty());
    ASSERT_FALSE(idsByCount[2].empty());
    EXPECT_NE(idsByCount[1].front(), idsByCount[1].back());
    EXPECT_NE(idsByCount[2].front(), idsByCount[1].front());
    EXPECT_TRUE(frames.back().contacts.empty());
}

TEST(TouchFrameAssemblerRecordings, FramesReuseOneBuffer)
{
    const EvemuRecording recording = load("AlpsPS2-ALPS-GlidePoint.2-finger-tap.events");
    TouchFrameAssembler assembler(recording.axes);
    const TouchRecord* buffer = nullptr;
    for (const input_event& event : recording.events) {
        if (!assembler.process(event) || assembler.touches().empty())
            continue;
        if (!buffer)
            buffer = assembler.touches().data();
        EXPECT_EQ(assembler.touches().data(), buffer);
    }
    EXPECT_NE(buffer, nullptr);
}

// Synthetic streams on a two-slot pad whose axes do not start at zero.
class SyntheticStream : public testing::Test {
public:
    SyntheticStream()
    {
        axes.set(ABS_MT_SLOT, {0, 0, 1, 0, 0, 0});
        axes.set(ABS_MT_POSITION_X, {0, 100, 1100, 0, 0, 0});
        axes.set(ABS_MT_POSITION_Y, {0, -500, 500, 0, 0, 0});
        axes.set(ABS_MT_TRACKING_ID, {0, 0, 65535, 0, 0, 0});
    }

    SyntheticStream& at(double seconds)
    {
        now = seconds;
        return *this;
    }
    SyntheticStream& abs(unsigned int code, int value) { return add(EV_ABS, code, value); }
    SyntheticStream& key(unsigned int code, int value) { return add(EV_KEY, code, value); }
    SyntheticStream& slot(int index) { return abs(ABS_MT_SLOT, index); }
    SyntheticStream& down(int id, int x, int y)
    {
        return abs(ABS_MT_TRACKING_ID, id).abs(ABS_MT_POSITION_X, x).abs(ABS_MT_POSITION_Y, y);
    }
    SyntheticStream& up() { return abs(ABS_MT_TRACKING_ID, -1); }
    SyntheticStream& sync() { return add(EV_SYN, SYN_REPORT, 0); }
    SyntheticStream& add(unsigned int type, unsigned int code, int value)
    {
        events.push_back(makeInputEvent(now, type, code, value));
        return *this;
    }

    std::vector<Frame> frames() const { return assemble(axes, events); }

    static std::vector<int> ids(const Frame& frame)
    {
        std::vector<int> result;
        for (const Contact& contact : frame.contacts)
            result.push_back(contact.id);
        return result;
    }

    EvdevAxisTable axes;
    std::vector<input_event> events;
    double now = 0.0;
};

TEST_F(SyntheticStream, PositionsAreNormalisedByTheAxisRangesWithYGrowingUpwards)
{
    at(1.5).slot(0).down(7, 100, -500).slot(1).down(8, 1100, 250).sync();
    at(1.75).slot(0).abs(ABS_MT_POSITION_X, 600).abs(ABS_MT_POSITION_Y, 500).sync();

    const auto result = frames();
    ASSERT_EQ(result.size(), 2U);
    EXPECT_DOUBLE_EQ(result[0].timestamp, 1.5);
    ASSERT_EQ(result[0].contacts.size(), 2U);
    EXPECT_FLOAT_EQ(result[0].contacts[0].x, 0.0F);
    EXPECT_FLOAT_EQ(result[0].contacts[0].y, 1.0F); // the lowest y value is the top edge
    EXPECT_FLOAT_EQ(result[0].contacts[1].x, 1.0F);
    EXPECT_FLOAT_EQ(result[0].contacts[1].y, 0.25F);
    EXPECT_DOUBLE_EQ(result[1].timestamp, 1.75);
    EXPECT_FLOAT_EQ(result[1].contacts[0].x, 0.5F);
    EXPECT_FLOAT_EQ(result[1].contacts[0].y, 0.0F);
}

// A glitch of the pad's firmware, or a device that lies, must not place a
// finger off the surface: every coordinate is held to the declared range.
TEST_F(SyntheticStream, CoordinatesOutsideTheDeclaredRangeAreHeldToItsEdges)
{
    at(0.0).slot(0).down(7, std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    slot(1).down(8, std::numeric_limits<int>::max(), 8191).sync();
    at(0.1).slot(0).abs(ABS_MT_POSITION_X, 99).abs(ABS_MT_POSITION_Y, 501).sync();

    const auto result = frames();
    ASSERT_EQ(result.size(), 2U);
    ASSERT_EQ(result[0].contacts.size(), 2U);
    EXPECT_FLOAT_EQ(result[0].contacts[0].x, 0.0F);
    EXPECT_FLOAT_EQ(result[0].contacts[0].y, 1.0F);
    EXPECT_FLOAT_EQ(result[0].contacts[1].x, 1.0F);
    EXPECT_FLOAT_EQ(result[0].contacts[1].y, 0.0F);
    EXPECT_FLOAT_EQ(result[1].contacts[0].x, 0.0F);
    EXPECT_FLOAT_EQ(result[1].contacts[0].y, 0.0F);
}

TEST_F(SyntheticStream, SlotChangesFollowEachFingerByItsTrackingId)
{
    at(0.0).slot(0).down(10, 200, 0).sync();
    at(0.1).slot(1).down(11, 800, 0).sync();
    // Slot 0's finger lifts while slot 1's moves; a new finger then takes slot 0.
    at(0.2).slot(0).up().slot(1).abs(ABS_MT_POSITION_X, 700).sync();
    at(0.3).slot(0).down(12, 300, 100).sync();
    at(0.4).slot(1).up().sync();
    at(0.5).slot(0).up().sync();
    at(0.6).sync();
    // A pad that hands a slot to a new finger without lifting the old one.
    at(0.7).slot(0).down(13, 400, 0).sync();
    at(0.8).slot(0).abs(ABS_MT_TRACKING_ID, 14).sync();

    const auto result = frames();
    ASSERT_EQ(result.size(), 9U);
    EXPECT_EQ(ids(result[0]), (std::vector<int>{10}));
    EXPECT_EQ(ids(result[1]), (std::vector<int>{10, 11}));
    EXPECT_EQ(result[1].contacts[0].state, touchStateTouching);
    EXPECT_EQ(result[1].contacts[1].state, touchStateLanded);
    EXPECT_EQ(ids(result[2]), (std::vector<int>{11}));
    EXPECT_FLOAT_EQ(result[2].contacts[0].x, 0.6F);
    EXPECT_EQ(ids(result[3]), (std::vector<int>{12, 11}));
    EXPECT_EQ(result[3].contacts[0].state, touchStateLanded);
    EXPECT_FLOAT_EQ(result[3].contacts[0].x, 0.2F);
    EXPECT_EQ(ids(result[4]), (std::vector<int>{12}));
    // Every frame arrives, the empty ones included.
    EXPECT_TRUE(result[5].contacts.empty());
    EXPECT_TRUE(result[6].contacts.empty());
    EXPECT_EQ(ids(result[8]), (std::vector<int>{14}));
    EXPECT_EQ(result[8].contacts[0].state, touchStateLanded);
}

TEST_F(SyntheticStream, EventsWithoutTheirSynReportAreNoFrame)
{
    at(0.0).slot(0).down(1, 500, 0).sync();
    at(0.1).slot(0).up();
    const auto result = frames();
    ASSERT_EQ(result.size(), 1U);
    EXPECT_EQ(result[0].contacts.size(), 1U);
}

TEST_F(SyntheticStream, SynDroppedIsFollowedByTheResynchronisedState)
{
    at(0.0).slot(0).down(20, 200, 0).slot(1).down(21, 800, 0).sync();
    // A partial frame, then the kernel's buffer overflowed. libevdev hands over
    // SYN_DROPPED, then ends the touches whose tracking id changed meanwhile in a
    // frame of their own, then brings every changed slot up to date.
    at(0.1).slot(0).abs(ABS_MT_POSITION_X, 250).add(EV_SYN, SYN_DROPPED, 0);
    at(0.5).slot(1).up().sync();
    at(0.5).slot(1).down(22, 900, 400).slot(0).abs(ABS_MT_POSITION_X, 300).sync();
    at(0.6).slot(1).abs(ABS_MT_POSITION_Y, 300).sync();

    const auto result = frames();
    ASSERT_EQ(result.size(), 4U);
    EXPECT_EQ(ids(result[1]), (std::vector<int>{20}));
    EXPECT_EQ(ids(result[2]), (std::vector<int>{20, 22}));
    EXPECT_FLOAT_EQ(result[2].contacts[0].x, 0.2F);
    EXPECT_EQ(result[2].contacts[1].state, touchStateLanded);
    EXPECT_FLOAT_EQ(result[2].contacts[1].y, 0.1F);
    EXPECT_EQ(ids(result[3]), (std::vector<int>{20, 22}));
    EXPECT_FLOAT_EQ(result[3].contacts[1].y, 0.2F);
}

TEST_F(SyntheticStream, PalmsAreLeftOutAndNotReplacedByFakeFingers)
{
    at(0.0).slot(0).down(30, 500, 0).slot(1).down(31, 1000, 400).abs(ABS_MT_TOOL_TYPE, MT_TOOL_PALM);
    key(BTN_TOOL_DOUBLETAP, 1).sync();
    // The palm is recognised as a finger after all.
    at(0.1).slot(1).abs(ABS_MT_TOOL_TYPE, MT_TOOL_FINGER).sync();
    at(0.2).slot(0).up().slot(1).up().key(BTN_TOOL_DOUBLETAP, 0).sync();

    const auto result = frames();
    ASSERT_EQ(result.size(), 3U);
    EXPECT_EQ(ids(result[0]), (std::vector<int>{30}));
    EXPECT_EQ(ids(result[1]), (std::vector<int>{30, 31}));
    EXPECT_TRUE(result[2].contacts.empty());
}

TEST_F(SyntheticStream, FakeFingersMakeUpTheToolCountWithStableIdentifiers)
{
    at(0.0).slot(0).down(40, 300, 0).slot(1).down(41, 700, 200).key(BTN_TOOL_QUADTAP, 1).sync();
    at(0.1).slot(0).abs(ABS_MT_POSITION_X, 400).sync();
    at(0.2).key(BTN_TOOL_QUADTAP, 0).key(BTN_TOOL_TRIPLETAP, 1).sync();
    // One slot lifts while three fingers stay: the fake count grows again.
    at(0.3).slot(1).up().sync();
    at(0.4).slot(0).up().key(BTN_TOOL_TRIPLETAP, 0).sync();

    const auto result = frames();
    ASSERT_EQ(result.size(), 5U);
    ASSERT_EQ(result[0].contacts.size(), 4U);
    const int firstFake = result[0].contacts[2].id;
    EXPECT_GT(firstFake, 65535); // never a tracking id of the pad
    EXPECT_EQ(ids(result[0]), (std::vector<int>{40, 41, firstFake, firstFake + 1}));
    // Fakes sit where the known fingers are, on average.
    EXPECT_FLOAT_EQ(result[0].contacts[2].x, 0.4F);
    EXPECT_FLOAT_EQ(result[0].contacts[2].y, 0.4F);
    EXPECT_EQ(result[0].contacts[3].state, touchStateLanded);

    EXPECT_EQ(ids(result[1]), ids(result[0]));
    EXPECT_EQ(result[1].contacts[2].state, touchStateTouching);
    EXPECT_FLOAT_EQ(result[1].contacts[2].x, 0.45F);

    EXPECT_EQ(ids(result[2]), (std::vector<int>{40, 41, firstFake}));
    EXPECT_EQ(ids(result[3]), (std::vector<int>{40, firstFake, firstFake + 1}));
    EXPECT_EQ(result[3].contacts[1].state, touchStateTouching);
    EXPECT_EQ(result[3].contacts[2].state, touchStateLanded);
    EXPECT_TRUE(result[4].contacts.empty());
}

TEST_F(SyntheticStream, EverySlotCountsWhenTheToolReportsFewerFingers)
{
    at(0.0).slot(0).down(50, 300, 0).slot(1).down(51, 700, 0).sync();
    at(0.1).key(BTN_TOOL_FINGER, 1).sync();
    const auto result = frames();
    ASSERT_EQ(result.size(), 2U);
    EXPECT_EQ(result[0].contacts.size(), 2U);
    EXPECT_EQ(result[1].contacts.size(), 2U);
}

// A pad that hands one tracking id to two slots, or one beyond the range it
// declares, must not make two fingers of one identifier: the first keeps it.
TEST_F(SyntheticStream, NoTwoContactsOfAFrameShareAnIdentifier)
{
    at(0.0).slot(0).down(70, 300, 0).slot(1).down(70, 700, 0).sync();
    at(0.1).slot(0).up().slot(1).up().sync();
    const auto shared = frames();
    ASSERT_EQ(shared.size(), 2U);
    EXPECT_EQ(ids(shared[0]), (std::vector<int>{70}));
    EXPECT_FLOAT_EQ(shared[0].contacts[0].x, 0.2F);

    // A fake finger's identifier lies beyond the declared range.
    events.clear();
    at(0.2).slot(0).down(1, 300, 0).key(BTN_TOOL_DOUBLETAP, 1).sync();
    const int fake = frames().back().contacts.back().id;
    at(0.3).slot(0).abs(ABS_MT_TRACKING_ID, fake).sync();
    const auto result = frames();
    ASSERT_EQ(result.size(), 2U);
    EXPECT_EQ(ids(result[1]), (std::vector<int>{fake}));
}

TEST_F(SyntheticStream, SlotsOutsideTheDeclaredRangeAreIgnored)
{
    at(0.0).slot(5).down(60, 300, 0).slot(0).down(61, 700, 0).sync();
    const auto result = frames();
    ASSERT_EQ(result.size(), 1U);
    EXPECT_EQ(ids(result[0]), (std::vector<int>{61}));
}

} // namespace
} // namespace korvanta
