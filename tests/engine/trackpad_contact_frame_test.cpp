#include "engine/trackpad_contact_frame.h"
#include "engine/trackpad_contact_provider_status.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(TrackpadContactFrame, ComparesSamplesInOrderAndTimestamp)
{
    const TouchSample a{1, {0.25, 0.5}};
    const TouchSample b{2, {0.75, 0.5}};
    const TrackpadContactFrame frame{{a, b}, 1.5};

    EXPECT_EQ(frame, (TrackpadContactFrame{{a, b}, 1.5}));
    EXPECT_NE(frame, (TrackpadContactFrame{{b, a}, 1.5}));
    EXPECT_NE(frame, (TrackpadContactFrame{{a, b}, 1.75}));
    EXPECT_NE(frame, (TrackpadContactFrame{{a}, 1.5}));
    EXPECT_NE(frame, (TrackpadContactFrame{{a, {2, {0.75, 0.25}}}, 1.5}));
    EXPECT_EQ((TrackpadContactFrame{{}, 2.0}), (TrackpadContactFrame{{}, 2.0}));
}

TEST(TrackpadContactFrame, DropsContactsBeyondItsCapacity)
{
    TouchSamples samples;
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(maximumTouchSamples); ++id)
        EXPECT_TRUE(samples.push_back({id, {0.5, 0.5}}));
    EXPECT_FALSE(samples.push_back({99, {0.5, 0.5}}));
    ASSERT_EQ(samples.size(), maximumTouchSamples);
    EXPECT_EQ(samples.back().id, static_cast<std::int32_t>(maximumTouchSamples) - 1);
}

TEST(TrackpadContactProviderStatus, ComparesByCaseAndReason)
{
    using Status = TrackpadContactProviderStatus;
    EXPECT_EQ(Status(), Status::stopped());
    EXPECT_EQ(Status::listening(), Status::listening());
    EXPECT_NE(Status::listening(), Status::stopped());
    EXPECT_EQ(Status::unavailable("No built-in trackpad was found."),
              Status::unavailable("No built-in trackpad was found."));
    EXPECT_NE(Status::unavailable("No built-in trackpad was found."), Status::unavailable("Another reason."));
    EXPECT_NE(Status::unavailable(QString()), Status::stopped());
    EXPECT_EQ(Status::unavailable("Gone.").kind(), Status::Kind::unavailable);
    EXPECT_EQ(Status::unavailable("Gone.").reason(), "Gone.");
}

} // namespace
} // namespace korvanta
