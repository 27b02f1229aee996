// What the running program costs, each figure beside a bare Qt Widgets
// program with one hidden window measured in the same run: the time from
// starting the process to the touchpad listening (for the bare program, to
// its event loop's first turn), resident memory with the window closed, CPU
// time over an idle stretch, and the time from the frame that completes a
// three-finger tap to the middle click arriving at a window, less the tap
// waiting interval (for the bare program, from a byte on a pipe to its click).
//
// Needs the test desktop: scripts/with-test-desktop build/bin/korvanta_program_benchmark
// KORVANTA_BENCHMARK_IDLE_SECONDS sets the idle stretch (60 by default).

#include "installed_program.h"
#include "test_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

constexpr char ordinaryLaunch[] = R"({"hasCompletedFirstLaunch.v1":{"bool":true}})";
constexpr double tapWaitingInterval = 0.25; // seconds, the setting's default

QString bareProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvanta_bare_qt_program"));
}

// The bare program with its notes and its click trigger in `program`'s folder.
QProcess* startBare(InstalledProgram& program)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("KORVANTA_BARE_LOG"), program.log());
    environment.insert(QStringLiteral("KORVANTA_BARE_TRIGGER"), program.trigger());
    return program.start(bareProgram(), environment);
}

std::optional<double> kilobytesResident(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble();
    }
    return std::nullopt;
}

// User and system time the process has used, in seconds.
std::optional<double> cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are
    // the 14th and 15th of the line.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

void launchKorvanta(benchmark::State& state)
{
    for (auto _ : state) {
        InstalledProgram program;
        program.store(ordinaryLaunch);
        const double started = monotonicSeconds();
        program.start();
        if (!waitUntil([&] { return program.touchpadStarted(); }, 10s)) {
            state.SkipWithError("the touchpad was not started");
            return;
        }
        state.SetIterationTime(program.notes("start").front() - started);
    }
}

void launchBare(benchmark::State& state)
{
    for (auto _ : state) {
        InstalledProgram program;
        const double started = monotonicSeconds();
        startBare(program);
        if (!waitUntil([&] { return !program.notes("ready").empty(); }, 10s)) {
            state.SkipWithError("the bare program did not start");
            return;
        }
        state.SetIterationTime(program.notes("ready").front() - started);
    }
}

// Both programs idle side by side over the same stretch.
void idle(benchmark::State& state)
{
    const char* configured = std::getenv("KORVANTA_BENCHMARK_IDLE_SECONDS");
    const double seconds = configured ? std::atof(configured) : 60.0;
    for (auto _ : state) {
        InstalledProgram korvanta;
        korvanta.store(ordinaryLaunch);
        InstalledProgram bare;
        const qint64 korvantaPid = korvanta.start()->processId();
        const qint64 barePid = startBare(bare)->processId();
        if (!waitUntil([&] { return korvanta.touchpadStarted() && !bare.notes("ready").empty(); }, 10s)) {
            state.SkipWithError("the programs did not start");
            return;
        }
        // Past the launch and the hiding of the window.
        QThread::msleep(2000);
        const auto korvantaBefore = cpuSeconds(korvantaPid);
        const auto bareBefore = cpuSeconds(barePid);
        QThread::msleep(static_cast<unsigned long>(seconds * 1000));
        const auto korvantaAfter = cpuSeconds(korvantaPid);
        const auto bareAfter = cpuSeconds(barePid);
        const auto korvantaResident = kilobytesResident(korvantaPid);
        const auto bareResident = kilobytesResident(barePid);
        if (!korvantaBefore || !bareBefore || !korvantaAfter || !bareAfter || !korvantaResident || !bareResident) {
            state.SkipWithError("a program ended");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["korvanta_rss_kB"] = *korvantaResident;
        state.counters["bare_rss_kB"] = *bareResident;
        state.counters["korvanta_cpu_ms"] = (*korvantaAfter - *korvantaBefore) * 1000;
        state.counters["bare_cpu_ms"] = (*bareAfter - *bareBefore) * 1000;
    }
}

// Waits for the middle button's press at the window; the time it arrived.
std::optional<double> middleClickArrival(TestWindow& window)
{
    while (auto event = window.nextInput(3s)) {
        if (event->type == XCB_BUTTON_PRESS && event->detail == 2) {
            const double arrived = monotonicSeconds();
            window.nextInput(1s); // its release
            return arrived;
        }
    }
    return std::nullopt;
}

void tapKorvanta(benchmark::State& state)
{
    InstalledProgram program;
    program.store(ordinaryLaunch);
    program.start();
    if (!waitUntil([&] { return program.touchpadStarted(); }, 10s)) {
        state.SkipWithError("the touchpad was not started");
        return;
    }
    QThread::msleep(1000);
    auto window = TestWindow::createFocused(3s);
    if (!window) {
        state.SkipWithError("the test window was not focused");
        return;
    }
    for (auto _ : state) {
        const std::size_t taps = program.notes("tap").size();
        program.tap();
        const auto arrived = middleClickArrival(*window);
        if (!arrived || !waitUntil([&] { return program.notes("tap").size() > taps; }, 1s)) {
            state.SkipWithError("no middle click arrived");
            return;
        }
        state.SetIterationTime(*arrived - program.notes("tap").back() - tapWaitingInterval);
        QThread::msleep(600); // apart, so that no two taps make a double tap
    }
}

void clickBare(benchmark::State& state)
{
    InstalledProgram program;
    startBare(program);
    if (!waitUntil([&] { return !program.notes("ready").empty(); }, 10s)) {
        state.SkipWithError("the bare program did not start");
        return;
    }
    auto window = TestWindow::createFocused(3s);
    if (!window) {
        state.SkipWithError("the test window was not focused");
        return;
    }
    for (auto _ : state) {
        const double sent = monotonicSeconds();
        program.tap();
        const auto arrived = middleClickArrival(*window);
        if (!arrived) {
            state.SkipWithError("no middle click arrived");
            return;
        }
        state.SetIterationTime(*arrived - sent);
        QThread::msleep(100);
    }
}

BENCHMARK(launchKorvanta)->Name("StartToTrackpadListening/korvanta")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(launchBare)->Name("StartToTrackpadListening/bare_qt")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(idle)->Name("IdleWithWindowClosed/korvanta_and_bare_qt")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(tapKorvanta)->Name("TapToMiddleClickLessWaitingInterval/korvanta")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(clickBare)->Name("TapToMiddleClickLessWaitingInterval/bare_qt")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvanta

// What ctest counts as a skipped test.
constexpr int skipped = 77;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "korvanta_program_benchmark: needs an X display; run it under scripts/with-test-desktop\n");
        return skipped;
    }
    if (korvanta::InstalledProgram::installed().isEmpty()) {
        std::fprintf(stderr, "korvanta_program_benchmark: cmake --install failed\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
