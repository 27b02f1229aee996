#include "engine/physical_click_recognizer.h"

#include "touch_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanta {
namespace {

constexpr auto soft = PhysicalClickPressure::soft;
constexpr auto force = PhysicalClickPressure::force;

struct Click {
    int fingers;
    PhysicalClickPressure pressure;
    double timestamp;
    std::optional<PhysicalClickSequence> expected;
};

TEST(PhysicalClickRecognizer, CountsClicksWithTheSameFingers)
{
    struct Row {
        std::string name;
        std::vector<Click> clicks;
    };
    const std::vector<Row> rows = {
        {"two soft clicks exactly 0.25 s apart",
         {{2, soft, 0.125, PhysicalClickSequence{2, 1, soft}}, {2, soft, 0.375, PhysicalClickSequence{2, 2, soft}}}},
        {"two soft clicks 0.26 s apart",
         {{2, soft, 0.125, PhysicalClickSequence{2, 1, soft}}, {2, soft, 0.385, PhysicalClickSequence{2, 1, soft}}}},
        {"Force Clicks only keep the force stage",
         {{4, force, 0.0, PhysicalClickSequence{4, 1, force}}, {4, force, 0.2, PhysicalClickSequence{4, 2, force}}}},
        {"mixed stages lose the pressure for good",
         {{2, soft, 0.0, PhysicalClickSequence{2, 1, soft}},
          {2, force, 0.2, PhysicalClickSequence{2, 2, std::nullopt}},
          {2, soft, 0.4, PhysicalClickSequence{2, 3, std::nullopt}}}},
        {"a three-finger click after a two-finger click starts anew",
         {{2, soft, 0.0, PhysicalClickSequence{2, 1, soft}}, {3, force, 0.1, PhysicalClickSequence{3, 1, force}}}},
        {"a fourth click stays at three",
         {{5, soft, 0.0, PhysicalClickSequence{5, 1, soft}},
          {5, soft, 0.2, PhysicalClickSequence{5, 2, soft}},
          {5, soft, 0.4, PhysicalClickSequence{5, 3, soft}},
          {5, soft, 0.6, PhysicalClickSequence{5, 3, soft}}}},
        {"a one-finger click ends the sequence",
         {{2, soft, 0.0, PhysicalClickSequence{2, 1, soft}},
          {1, soft, 0.1, std::nullopt},
          {2, soft, 0.2, PhysicalClickSequence{2, 1, soft}}}},
        {"a six-finger click ends the sequence",
         {{5, soft, 0.0, PhysicalClickSequence{5, 1, soft}},
          {6, soft, 0.1, std::nullopt},
          {5, soft, 0.2, PhysicalClickSequence{5, 1, soft}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicalClickRecognizer recognizer;
        for (std::size_t i = 0; i < row.clicks.size(); ++i) {
            SCOPED_TRACE("click " + std::to_string(i));
            const Click& click = row.clicks[i];
            EXPECT_EQ(recognizer.process(click.fingers, click.pressure, click.timestamp), click.expected);
        }
    }
}

TEST(PhysicalClickRecognizer, FinalizeClaimsOnlyTheSequenceItHolds)
{
    PhysicalClickRecognizer recognizer;
    recognizer.process(2, soft, 0.0);
    recognizer.process(2, force, 0.1);

    EXPECT_EQ(recognizer.finalize({2, 2, soft}), std::nullopt);
    EXPECT_EQ(recognizer.finalize({2, 2, force}), std::nullopt);
    EXPECT_EQ(recognizer.finalize({2, 1, std::nullopt}), std::nullopt);
    EXPECT_EQ(recognizer.finalize({2, 2, std::nullopt}), (PhysicalClickSequence{2, 2, std::nullopt}));
    EXPECT_EQ(recognizer.finalize({2, 2, std::nullopt}), std::nullopt);
    EXPECT_EQ(recognizer.process(2, soft, 0.2), (PhysicalClickSequence{2, 1, soft}));

    recognizer.reset();
    EXPECT_EQ(recognizer.finalize({2, 1, soft}), std::nullopt);
    EXPECT_EQ(recognizer.process(2, soft, 0.3), (PhysicalClickSequence{2, 1, soft}));
}

} // namespace
} // namespace korvanta
