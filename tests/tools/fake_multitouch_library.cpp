// A stand-in multitouch library for the contact provider's tests: it exports
// the four functions the provider looks up, plus controls through which a test
// plays scripted frames to the registered callback on a thread of its own.
//
// Built with FAKE_MULTITOUCH_PLAYS_TAPS it stands in for the touchpad of the
// whole program instead: every byte written to the FIFO that
// KORVANTA_FAKE_MULTITOUCH_TRIGGER names plays one three-finger tap, and the
// file that KORVANTA_FAKE_MULTITOUCH_LOG names gets a line "start SECONDS" at
// every device start and "tap SECONDS" once a tap's last frame was handed
// over, in seconds of the monotonic clock.

#ifdef FAKE_MULTITOUCH_PLAYS_TAPS
#include "platform/multitouch/touch_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#endif

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <string>
#include <vector>

namespace {

using ContactCallback = void (*)(void*, const void*, std::size_t, double, std::size_t);

int device = 0;
std::atomic<bool> devicePresent{true};
std::atomic<ContactCallback> callback{nullptr};
std::atomic<int> starts{0};
std::atomic<int> stops{0};

#ifdef FAKE_MULTITOUCH_PLAYS_TAPS
double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void note(const char* what, double seconds)
{
    const char* path = std::getenv("KORVANTA_FAKE_MULTITOUCH_LOG");
    if (!path)
        return;
    if (std::FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s %.6f\n", what, seconds);
        std::fclose(log);
    }
}

void deliver(const korvanta::TouchRecord* records, std::size_t count)
{
    if (auto cb = callback.load())
        cb(&device, records, count, monotonicSeconds(), 1);
}

// Three fingers side by side, down for 40 ms, the way a quick tap lands.
void playTap()
{
    korvanta::TouchRecord fingers[3];
    for (int i = 0; i < 3; ++i) {
        fingers[i].identifier = i + 1;
        fingers[i].state = korvanta::touchStateLanded;
        fingers[i].x = 0.4F + 0.1F * float(i);
        fingers[i].y = 0.5F;
    }
    deliver(fingers, 3);
    for (int frame = 0; frame < 4; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (auto& finger : fingers)
            finger.state = korvanta::touchStateTouching;
        deliver(fingers, 3);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    deliver(nullptr, 0);
    note("tap", monotonicSeconds());
}

void playTapsOnRequest()
{
    const char* trigger = std::getenv("KORVANTA_FAKE_MULTITOUCH_TRIGGER");
    if (!trigger)
        return;
    std::thread([path = std::string(trigger)] {
        for (;;) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            if (fd < 0)
                return;
            char byte = 0;
            while (::read(fd, &byte, 1) == 1)
                playTap();
            ::close(fd);
        }
    }).detach();
}
#endif

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* MTDeviceCreateDefault()
{
#ifdef FAKE_MULTITOUCH_PLAYS_TAPS
    static std::once_flag player;
    std::call_once(player, playTapsOnRequest);
#endif
    return devicePresent ? &device : nullptr;
}

__attribute__((visibility("default"))) void MTRegisterContactFrameCallback(void*, ContactCallback cb)
{
    callback = cb;
}

__attribute__((visibility("default"))) void MTDeviceStart(void*, int)
{
    ++starts;
#ifdef FAKE_MULTITOUCH_PLAYS_TAPS
    note("start", monotonicSeconds());
#endif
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
