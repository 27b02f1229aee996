#pragma once

// The C interface of libkorvanta-multitouch.so, the program's stand-in for the
// platform's private multitouch framework. The program never links it: the
// contact provider opens the library by path and looks these four functions up
// by name, so their names, arguments and the record layout (touch_record.h)
// are fixed.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Called on the device's reader thread once per frame: the device, the first of
// `count` 96-byte touch records (null when count is 0), the frame's time in
// seconds on the monotonic clock, and a frame number counting from 1.
typedef void (*MTContactFrameCallback)(void* device, const void* touches, size_t count, double timestamp,
                                       size_t frame);

typedef void* (*MTDeviceCreateDefaultFunction)(void);
typedef void (*MTRegisterContactFrameCallbackFunction)(void* device, MTContactFrameCallback callback);
typedef void (*MTDeviceStartFunction)(void* device, int mode);
typedef int32_t (*MTDeviceStopFunction)(void* device);

// The built-in touchpad, or null when there is none this process may read.
// Every call returns the same device while the touchpad stays the same.
void* MTDeviceCreateDefault(void);

// Replaces the device's callback; frames arriving meanwhile go to one or the other.
void MTRegisterContactFrameCallback(void* device, MTContactFrameCallback callback);

// Opens the touchpad and starts its reader thread; `mode` is ignored. Starting a
// started device changes nothing.
void MTDeviceStart(void* device, int mode);

// Wakes and joins the reader thread and closes the touchpad; no callback runs
// after it returns. Returns 0.
int32_t MTDeviceStop(void* device);

#ifdef __cplusplus
}
#endif
