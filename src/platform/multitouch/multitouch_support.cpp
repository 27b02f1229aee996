#include "platform/multitouch/multitouch_support.h"

#include "platform/multitouch/contact_frame_device.h"
#include "platform/multitouch/libevdev_event_source.h"
#include "platform/multitouch/touchpad_probe.h"

#include <mutex>
#include <string>

#define KORVANTA_MT_EXPORT __attribute__((visibility("default")))

namespace {

// The one default device of the process, so that every creation hands out the
// same pointer and a device stopped by one caller can be started again.
struct DefaultDevice {
    std::mutex mutex;
    std::string devicePath;
    korvanta::ContactFrameDevice frames;
};

DefaultDevice& defaultDevice()
{
    static DefaultDevice device;
    return device;
}

DefaultDevice* fromHandle(void* handle)
{
    DefaultDevice& device = defaultDevice();
    return handle == &device.frames ? &device : nullptr;
}

} // namespace

extern "C" {

KORVANTA_MT_EXPORT void* MTDeviceCreateDefault(void)
{
    DefaultDevice& device = defaultDevice();
    std::lock_guard lock(device.mutex);
    if (device.frames.isStarted())
        return &device.frames;
    const korvanta::TouchpadProbe probe = korvanta::probeBuiltInTouchpad();
    if (probe.access != korvanta::TouchpadAccess::available)
        return nullptr;
    device.devicePath = probe.devicePath;
    return &device.frames;
}

KORVANTA_MT_EXPORT void MTRegisterContactFrameCallback(void* handle, MTContactFrameCallback callback)
{
    if (DefaultDevice* device = fromHandle(handle))
        device->frames.setCallback(callback);
}

KORVANTA_MT_EXPORT void MTDeviceStart(void* handle, int)
{
    DefaultDevice* device = fromHandle(handle);
    if (!device)
        return;
    std::lock_guard lock(device->mutex);
    if (!device->frames.isStarted())
        device->frames.start(korvanta::LibevdevEventSource::open(device->devicePath));
}

KORVANTA_MT_EXPORT int32_t MTDeviceStop(void* handle)
{
    if (DefaultDevice* device = fromHandle(handle)) {
        std::lock_guard lock(device->mutex);
        device->frames.stop();
    }
    return 0;
}

} // extern "C"
