// The benchmark's baseline: a bare Qt Widgets program with one window,
// hidden unless KORVANTA_BARE_SHOW_WINDOW is set. It notes when its event
// loop first turns ("ready SECONDS" in the file KORVANTA_BARE_LOG names) and
// then opens the touchpad library that KORVANTA_BARE_TOUCHPAD names, as
// Korvanta does: for each three-finger tap's last frame, which arrives on the
// library's thread, it clicks the middle button through XTEST on the main
// thread.

#include "platform/multitouch/multitouch_support.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void note(const char* what, double seconds)
{
    if (const char* path = std::getenv("KORVANTA_BARE_LOG")) {
        if (std::FILE* log = std::fopen(path, "a")) {
            std::fprintf(log, "%s %.6f\n", what, seconds);
            std::fclose(log);
        }
    }
}

xcb_connection_t* x = nullptr;
QObject* mainThread = nullptr;
std::atomic<std::size_t> fingersBefore{0};

void clickMiddleButton()
{
    xcb_test_fake_input(x, XCB_BUTTON_PRESS, 2, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 2, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

// The frame that lifts three or more fingers at once ends a tap.
void frameArrived(void*, const void*, std::size_t count, double, std::size_t)
{
    if (count == 0 && fingersBefore.exchange(0) >= 3)
        QMetaObject::invokeMethod(mainThread, clickMiddleButton, Qt::QueuedConnection);
    else if (count > 0)
        fingersBefore = count;
}

void startTouchpad()
{
    const char* library = std::getenv("KORVANTA_BARE_TOUCHPAD");
    void* handle = library ? dlopen(library, RTLD_NOW) : nullptr;
    if (!handle)
        return;
    const auto create = reinterpret_cast<MTDeviceCreateDefaultFunction>(dlsym(handle, "MTDeviceCreateDefault"));
    const auto registerCallback =
        reinterpret_cast<MTRegisterContactFrameCallbackFunction>(dlsym(handle, "MTRegisterContactFrameCallback"));
    const auto start = reinterpret_cast<MTDeviceStartFunction>(dlsym(handle, "MTDeviceStart"));
    void* device = create && registerCallback && start ? create() : nullptr;
    if (!device)
        return;
    registerCallback(device, frameArrived);
    start(device, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 480);
    if (std::getenv("KORVANTA_BARE_SHOW_WINDOW"))
        window.show();
    else
        window.winId();
    QTimer::singleShot(0, [] {
        note("ready", monotonicSeconds());
        startTouchpad();
    });

    x = xcb_connect(nullptr, nullptr);
    mainThread = &application;
    const int result = application.exec();
    xcb_disconnect(x);
    return result;
}
