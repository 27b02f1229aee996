// A stand-in multitouch library for the contact provider's tests: it exports
// the four functions the provider looks up, plus controls through which a test
// plays scripted frames to the registered callback on a thread of its own.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using ContactCallback = void (*)(void*, const void*, std::size_t, double, std::size_t);

int device = 0;
std::atomic<bool> devicePresent{true};
std::atomic<ContactCallback> callback{nullptr};
std::atomic<int> starts{0};
std::atomic<int> stops{0};

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* MTDeviceCreateDefault()
{
    return devicePresent ? &device : nullptr;
}

__attribute__((visibility("default"))) void MTRegisterContactFrameCallback(void*, ContactCallback cb)
{
    callback = cb;
}

__attribute__((visibility("default"))) void MTDeviceStart(void*, int)
{
    ++starts;
}

#ifndef FAKE_MULTITOUCH_WITHOUT_STOP
__attribute__((visibility("default"))) std::int32_t MTDeviceStop(void*)
{
    ++stops;
    return 0;
}
#endif

__attribute__((visibility("default"))) void FakeMultitouchSetDevicePresent(bool present)
{
    devicePresent = present;
}

__attribute__((visibility("default"))) int FakeMultitouchStarts() { return starts; }
__attribute__((visibility("default"))) int FakeMultitouchStops() { return stops; }

// Calls the registered callback with the records on a thread of the library's
// own and returns once it has run; a registered callback stays registered
// across stops, as the provider expects.
__attribute__((visibility("default"))) void FakeMultitouchPlay(const void* records, std::size_t count, double timestamp)
{
    std::thread([=] {
        if (auto cb = callback.load())
            cb(&device, records, count, timestamp, 1);
    }).join();
}

}
