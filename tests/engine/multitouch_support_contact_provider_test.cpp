#include "engine/multitouch_support_contact_provider.h"

#include "platform/multitouch/touch_record.h"

#include <QString>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace korvanta {
namespace {

// The stand-in library's controls, looked up in the same image the provider opens.
struct FakeLibrary {
    void* handle = dlopen(FAKE_MULTITOUCH_LIBRARY, RTLD_NOW);
    void (*setDevicePresent)(bool) = reinterpret_cast<void (*)(bool)>(dlsym(handle, "FakeMultitouchSetDevicePresent"));
    int (*starts)() = reinterpret_cast<int (*)()>(dlsym(handle, "FakeMultitouchStarts"));
    int (*stops)() = reinterpret_cast<int (*)()>(dlsym(handle, "FakeMultitouchStops"));
    void (*play)(const void*, std::size_t, double) =
        reinterpret_cast<void (*)(const void*, std::size_t, double)>(dlsym(handle, "FakeMultitouchPlay"));

    ~FakeLibrary()
    {
        setDevicePresent(true);
        dlclose(handle);
    }
};

struct Received {
    std::mutex lock;
    std::vector<TrackpadContactFrame> frames;
    std::thread::id thread;

    TrackpadContactProviding::FrameHandler handler()
    {
        return [this](const TrackpadContactFrame& frame) {
            std::lock_guard guard(lock);
            frames.push_back(frame);
            thread = std::this_thread::get_id();
        };
    }
};

TouchRecord record(std::int32_t id, std::int32_t state, float x, float y)
{
    TouchRecord r;
    r.identifier = id;
    r.state = state;
    r.x = x;
    r.y = y;
    return r;
}

TEST(MultitouchSupportContactProvider, FailuresCarryTheirReasonAndCloseTheLibrary)
{
    FakeLibrary fake;
    ASSERT_NE(fake.handle, nullptr);
    struct Row {
        const char* name;
        QString path;
        bool devicePresent;
        QString reason;
    };
    const Row rows[] = {
        {"no library", QStringLiteral("/nonexistent/libkorvanta-multitouch.so"), true,
         QStringLiteral("The touchpad library libkorvanta-multitouch.so could not be loaded.")},
        {"a symbol missing", QStringLiteral(FAKE_MULTITOUCH_LIBRARY_WITHOUT_STOP), true,
         QStringLiteral("Required touchpad symbols were not found.")},
        {"no device", QStringLiteral(FAKE_MULTITOUCH_LIBRARY), false, QStringLiteral("No built-in touchpad was found.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.setDevicePresent(row.devicePresent);
        const int starts = fake.starts();
        auto provider = MultitouchSupportContactProvider::create(row.path, [] { return TouchpadAccess::absent; });
        provider->start();
        EXPECT_EQ(provider->status(), TrackpadContactProviderStatus::unavailable(row.reason));
        EXPECT_EQ(fake.starts(), starts);
        // Unavailable is not final: the next start tries again.
        fake.setDevicePresent(true);
        provider->start();
        if (row.path == QLatin1String(FAKE_MULTITOUCH_LIBRARY)) {
            EXPECT_EQ(provider->status(), TrackpadContactProviderStatus::listening());
        }
        provider->stop();
        EXPECT_EQ(provider->status(), TrackpadContactProviderStatus::stopped());
    }
}

TEST(MultitouchSupportContactProvider, ATouchpadClosedToTheUserSaysHowToOpenIt)
{
    FakeLibrary fake;
    fake.setDevicePresent(false);
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral(FAKE_MULTITOUCH_LIBRARY),
                                                             [] { return TouchpadAccess::permissionDenied; });
    provider->start();
    EXPECT_EQ(provider->status().kind(), TrackpadContactProviderStatus::Kind::unavailable);
    EXPECT_TRUE(provider->status().reason().contains(QStringLiteral("\u201Cinput\u201D group")));
}

TEST(MultitouchSupportContactProvider, DeliversTouchingRecordsInOrderOnTheLibrarysThread)
{
    FakeLibrary fake;
    Received received;
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral(FAKE_MULTITOUCH_LIBRARY));
    provider->setFrameHandler(received.handler());
    EXPECT_EQ(provider->status(), TrackpadContactProviderStatus::stopped());

    const int starts = fake.starts();
    provider->start();
    provider->start();
    EXPECT_EQ(provider->status(), TrackpadContactProviderStatus::listening());
    EXPECT_EQ(fake.starts(), starts + 1);

    const TouchRecord records[] = {record(1, 1, 0.1F, 0.1F), record(2, 3, 0.25F, 0.5F), record(3, 4, 0.75F, 1.0F),
                                   record(4, 7, 0.9F, 0.9F)};
    fake.play(records, 4, 12.5);
    fake.play(nullptr, 0, 12.6);
    provider->stop();
    fake.play(records, 4, 12.7);

    std::lock_guard guard(received.lock);
    ASSERT_EQ(received.frames.size(), 2u);
    EXPECT_EQ(received.frames[0], (TrackpadContactFrame{{{2, {0.25, 0.5}}, {3, {0.75, 1.0}}}, 12.5}));
    EXPECT_EQ(received.frames[1], (TrackpadContactFrame{{}, 12.6}));
    EXPECT_NE(received.thread, std::this_thread::get_id());
}

TEST(MultitouchSupportContactProvider, KeepsEveryRecordOfALargeFrame)
{
    FakeLibrary fake;
    Received received;
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral(FAKE_MULTITOUCH_LIBRARY));
    provider->setFrameHandler(received.handler());
    provider->start();

    // As many records as our library hands over at most for one frame.
    std::vector<TouchRecord> records;
    TrackpadContactFrame expected{{}, 3.0};
    for (std::int32_t id = 0; id < 64; ++id) {
        const float x = static_cast<float>(id) / 64.0F;
        records.push_back(record(id, touchStateTouching, x, 0.5F));
        expected.samples.push_back({id, {double{x}, 0.5}});
    }
    fake.play(records.data(), records.size(), 3.0);
    provider->stop();

    std::lock_guard guard(received.lock);
    ASSERT_EQ(received.frames.size(), 1u);
    EXPECT_EQ(received.frames[0].samples.size(), 64u);
    EXPECT_EQ(received.frames[0], expected);
}

TEST(MultitouchSupportContactProvider, StopBeforeAnyStartAndAClearedHandler)
{
    FakeLibrary fake;
    const int stops = fake.stops();
    auto provider = MultitouchSupportContactProvider::create(QStringLiteral(FAKE_MULTITOUCH_LIBRARY));
    provider->stop();
    EXPECT_EQ(provider->status(), TrackpadContactProviderStatus::stopped());
    EXPECT_EQ(fake.stops(), stops);

    Received received;
    provider->setFrameHandler(received.handler());
    EXPECT_TRUE(provider->frameHandler());
    provider->start();
    provider->setFrameHandler(nullptr);
    EXPECT_FALSE(provider->frameHandler());
    const TouchRecord touching[] = {record(1, 4, 0.5F, 0.5F)};
    fake.play(touching, 1, 1.0);
    provider->stop();
    EXPECT_EQ(fake.stops(), stops + 1);
    EXPECT_TRUE(received.frames.empty());
}

TEST(MultitouchSupportContactProvider, AGoneProviderReceivesNothingAndLeavesTheNextOneAlone)
{
    FakeLibrary fake;
    Received first;
    Received second;
    auto a = MultitouchSupportContactProvider::create(QStringLiteral(FAKE_MULTITOUCH_LIBRARY));
    a->setFrameHandler(first.handler());
    a->start();
    auto b = MultitouchSupportContactProvider::create(QStringLiteral(FAKE_MULTITOUCH_LIBRARY));
    b->setFrameHandler(second.handler());
    b->start();
    // The link belongs to b now: a's stop must not cut it.
    a->stop();
    const TouchRecord touching[] = {record(1, 4, 0.5F, 0.5F)};
    fake.play(touching, 1, 2.0);
    EXPECT_TRUE(first.frames.empty());
    EXPECT_EQ(second.frames.size(), 1u);

    b.reset();
    fake.play(touching, 1, 3.0);
    EXPECT_EQ(second.frames.size(), 1u);
}

} // namespace
} // namespace korvanta
