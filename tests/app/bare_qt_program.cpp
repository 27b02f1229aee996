// The benchmark's baseline: a bare Qt Widgets program with one hidden
// window. It notes when its event loop first turns ("ready SECONDS" in the
// file KORVANTA_BARE_LOG names) and, for each byte written to the FIFO that
// KORVANTA_BARE_TRIGGER names, clicks the middle button through XTEST.

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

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

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.winId();
    QTimer::singleShot(0, [] { note("ready", monotonicSeconds()); });

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    const char* trigger = std::getenv("KORVANTA_BARE_TRIGGER");
    // Read and write, so that the FIFO never reports its end between writers.
    const int fd = trigger ? ::open(trigger, O_RDWR | O_NONBLOCK) : -1;
    if (fd >= 0) {
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, [fd, x] {
            char byte = 0;
            while (::read(fd, &byte, 1) == 1) {
                xcb_test_fake_input(x, XCB_BUTTON_PRESS, 2, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 2, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
            }
        });
    }
    const int result = application.exec();
    xcb_disconnect(x);
    return result;
}
