#include "engine/anchor_draw_recognizer.h"
#include "engine/corner_palm_rejection_filter.h"
#include "engine/distinct_touch_samples.h"
#include "engine/edge_slide_recognizer.h"
#include "engine/multi_tap_recognizer.h"
#include "engine/tip_tap_recognizer.h"

#include "sample_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace korvanta {
namespace {

using testing::Ids;
using testing::idsOf;

TEST(DistinctTouchSamples, KeepsTheFirstSampleOfEachIdentifierThatIsAccepted)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto placed = [](const TouchSample& s) { return std::isfinite(s.position.x); };
    struct Row {
        std::string name;
        TouchSamples frame;
        Ids ids;
        std::vector<double> xs;
    };
    const std::vector<Row> rows = {
        {"no sample", {}, {}, {}},
        {"distinct samples stay in their order", {{3, {0.1, 0}}, {1, {0.2, 0}}, {2, {0.3, 0}}}, {3, 1, 2},
         {0.1, 0.2, 0.3}},
        {"a repeat gives way to the first sample", {{1, {0.1, 0}}, {2, {0.2, 0}}, {1, {0.9, 0}}}, {1, 2}, {0.1, 0.2}},
        {"a refused sample holds no identifier", {{1, {nan, 0}}, {1, {0.4, 0}}}, {1}, {0.4}},
        {"nothing accepted", {{1, {nan, 0}}, {2, {nan, 0}}}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DistinctTouchSamples samples(row.frame, placed);
        EXPECT_EQ(idsOf(samples), row.ids);
        std::vector<double> xs;
        for (const TouchSample& sample : samples)
            xs.push_back(sample.position.x);
        EXPECT_EQ(xs, row.xs);
    }
    EXPECT_EQ(idsOf(DistinctTouchSamples(TouchSamples{{1, {0.1, 0}}, {1, {0.2, 0}}, {4, {0.3, 0}}})), (Ids{1, 4}));
}

template <typename Stage, typename... Arguments>
concept Processes = requires(Stage stage, Arguments... arguments) { stage.process(arguments...); };

// Identifiers are made distinct once per frame, by the frame processor: the
// palm filter and the recognisers take only samples already made distinct, so
// none of them can be handed a raw frame to scan again.
TEST(DistinctTouchSamples, IsAllThePalmFilterAndTheRecognisersTake)
{
    using Raw = std::span<const TouchSample>;
    EXPECT_FALSE((std::is_convertible_v<Raw, DistinctTouchSamples>));
    EXPECT_FALSE((Processes<CornerPalmRejectionFilter, Raw>));
    EXPECT_FALSE((Processes<MultiTapRecognizer, Raw, double>));
    EXPECT_FALSE((Processes<TipTapRecognizer, Raw, double>));
    EXPECT_FALSE((Processes<AnchorDrawRecognizer, Raw, double>));
    EXPECT_FALSE((Processes<EdgeSlideRecognizer, Raw>));
    EXPECT_TRUE((Processes<CornerPalmRejectionFilter, DistinctTouchSamples>));
    EXPECT_TRUE((Processes<MultiTapRecognizer, DistinctTouchSamples, double>));
    EXPECT_TRUE((Processes<EdgeSlideRecognizer, DistinctTouchSamples>));
}

} // namespace
} // namespace korvanta
