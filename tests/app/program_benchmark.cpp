// What the running program costs, each figure beside a bare Qt Widgets
// program with one window measured in the same run, the two started in turn
// run by run and reported as medians with their spread (the interquartile
// range):
// - start-up: from starting the process to the touchpad listening (for the
//   bare program, to its event loop's first turn), for Korvanta as built and
//   as a release is built, with an update feed;
// - memory with the window closed and open: resident, proportional and
//   unique (/proc/PID/smaps_rollup);
// - idle: CPU ticks and wake-ups (context switches of every thread) over an
//   idle stretch;
// - a tap: from the stand-in touchpad's last frame of a three-finger tap to
//   the middle click arriving at a window, for Korvanta less the tap waiting
//   interval. The bare program takes the same road: the touchpad library's
//   frame callback, the main thread, XTEST.
//
// Needs the test desktop: scripts/with-test-desktop build/bin/korvanta_program_benchmark
// KORVANTA_BENCHMARK_ROUNDS sets the runs of each (15 by default),
// KORVANTA_BENCHMARK_IDLE_SECONDS the idle stretch (60 by default).

#include "installed_program.h"
#include "test_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvanta {
namespace {

using namespace std::chrono_literals;

constexpr char ordinaryLaunch[] = R"({"hasCompletedFirstLaunch.v1":{"bool":true}})";
constexpr double tapWaitingInterval = 0.25; // seconds, the setting's default

int rounds()
{
    const char* configured = std::getenv("KORVANTA_BENCHMARK_ROUNDS");
    return configured ? std::max(1, std::atoi(configured)) : 15;
}

// Past the launch: the window hidden or shown, the first paint done.
void settle()
{
    QThread::msleep(1500);
}

QString bareProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvanta_bare_qt_program"));
}

// The bare program with its notes in `program`'s log, over the same stand-in
// touchpad as Korvanta.
QProcess* startBare(InstalledProgram& program, bool showsWindow = false)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("KORVANTA_BARE_LOG"), program.log());
    environment.insert(QStringLiteral("KORVANTA_BARE_TOUCHPAD"), InstalledProgram::touchpadLibrary());
    if (showsWindow)
        environment.insert(QStringLiteral("KORVANTA_BARE_SHOW_WINDOW"), QStringLiteral("1"));
    return program.start(bareProgram(), environment);
}

// The median and the interquartile range of some samples.
struct Summary {
    double median = 0;
    double spread = 0;
};

Summary summarise(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double quantile) {
        const double position = quantile * double(samples.size() - 1);
        const auto below = std::size_t(position);
        const std::size_t above = std::min(below + 1, samples.size() - 1);
        return samples[below] + (samples[above] - samples[below]) * (position - double(below));
    };
    return {at(0.5), at(0.75) - at(0.25)};
}

// Reports one measure of each program as its median and spread, and each
// program's median beside the bare program's.
void report(benchmark::State& state, const std::map<std::string, std::vector<double>>& samples, const char* unit)
{
    const Summary bare = summarise(samples.at("bare"));
    for (const auto& [program, values] : samples) {
        const Summary summary = summarise(values);
        state.counters[program + "_" + unit] = summary.median;
        state.counters[program + "_spread_" + unit] = summary.spread;
        if (program != "bare" && bare.median > 0)
            state.counters[program + "_to_bare_" + unit] = summary.median / bare.median;
    }
}

// Kilobytes of the process's memory: resident, proportional and unique.
struct Memory {
    double resident = 0;
    double proportional = 0;
    double unique = 0;
};

std::optional<Memory> memoryOf(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return std::nullopt;
    Memory memory;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const auto value = [&] { return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toDouble(); };
        if (line.startsWith("Rss:"))
            memory.resident = value();
        else if (line.startsWith("Pss:"))
            memory.proportional = value();
        else if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
            memory.unique += value();
    }
    return memory;
}

// CPU ticks (user and system) and context switches of every thread.
struct Activity {
    double ticks = 0;
    double wakeUps = 0;
};

std::optional<Activity> activityOf(qint64 pid)
{
    Activity activity;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are
    // the 14th and 15th of the line.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    activity.ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                activity.wakeUps += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
        }
    }
    return activity;
}

// How each program is started; every round starts each once, in an order
// that turns round by round.
struct Launch {
    std::string name;
    bool isBare;
    bool withFeed;
};

const std::vector<Launch> launches{{"korvanta", false, false}, {"korvanta_with_feed", false, true}, {"bare", true, false}};

QProcess* start(const Launch& launch, InstalledProgram& program, bool firstLaunch = false)
{
    if (launch.isBare)
        return startBare(program, firstLaunch);
    if (!firstLaunch)
        program.store(ordinaryLaunch);
    return launch.withFeed ? program.start(InstalledProgram::programWithFeed()) : program.start();
}

bool started(const Launch& launch, const InstalledProgram& program)
{
    return waitUntil([&] { return !program.notes(launch.isBare ? "ready" : "start").empty(); }, 10s);
}

void startUp(benchmark::State& state)
{
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> milliseconds;
        for (int round = 0; round < rounds(); ++round) {
            for (std::size_t i = 0; i < launches.size(); ++i) {
                const Launch& launch = launches[(i + std::size_t(round)) % launches.size()];
                InstalledProgram program;
                const double before = monotonicSeconds();
                start(launch, program);
                if (!started(launch, program)) {
                    state.SkipWithError("a program did not start");
                    return;
                }
                milliseconds[launch.name].push_back(
                    (program.notes(launch.isBare ? "ready" : "start").front() - before) * 1000);
            }
        }
        report(state, milliseconds, "ms");
    }
}

// Resident, proportional and unique memory, the window closed or open (for
// Korvanta, the first launch, which shows it).
void memory(benchmark::State& state, bool windowOpen)
{
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> resident, proportional, unique;
        for (int round = 0; round < std::max(1, rounds() / 5); ++round) {
            for (std::size_t i = 0; i < launches.size(); ++i) {
                const Launch& launch = launches[(i + std::size_t(round)) % launches.size()];
                InstalledProgram program;
                const qint64 pid = start(launch, program, windowOpen)->processId();
                if (!started(launch, program)) {
                    state.SkipWithError("a program did not start");
                    return;
                }
                settle();
                const auto measured = memoryOf(pid);
                if (!measured) {
                    state.SkipWithError("a program ended");
                    return;
                }
                resident[launch.name].push_back(measured->resident / 1024);
                proportional[launch.name].push_back(measured->proportional / 1024);
                unique[launch.name].push_back(measured->unique / 1024);
            }
        }
        report(state, resident, "rss_MB");
        report(state, proportional, "pss_MB");
        report(state, unique, "uss_MB");
    }
}

// Both programs idle side by side over the same stretch.
void idle(benchmark::State& state)
{
    const char* configured = std::getenv("KORVANTA_BENCHMARK_IDLE_SECONDS");
    const double seconds = configured ? std::atof(configured) : 60.0;
    for (auto _ : state) {
        std::map<std::string, qint64> pids;
        std::vector<std::unique_ptr<InstalledProgram>> programs;
        for (const Launch& launch : launches) {
            programs.push_back(std::make_unique<InstalledProgram>());
            pids[launch.name] = start(launch, *programs.back())->processId();
            if (!started(launch, *programs.back())) {
                state.SkipWithError("a program did not start");
                return;
            }
        }
        settle();
        std::map<std::string, Activity> before;
        for (const auto& [name, pid] : pids) {
            const auto activity = activityOf(pid);
            if (!activity) {
                state.SkipWithError("a program ended");
                return;
            }
            before[name] = *activity;
        }
        QThread::msleep(static_cast<unsigned long>(seconds * 1000));
        for (const auto& [name, pid] : pids) {
            const auto after = activityOf(pid);
            if (!after) {
                state.SkipWithError("a program ended");
                return;
            }
            state.counters[name + "_ticks"] = after->ticks - before[name].ticks;
            state.counters[name + "_wakeups"] = after->wakeUps - before[name].wakeUps;
        }
        state.SetIterationTime(seconds);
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

// Taps each program's stand-in touchpad in turn, both running side by side.
void tap(benchmark::State& state)
{
    InstalledProgram korvanta;
    InstalledProgram bare;
    start(launches[0], korvanta);
    start(launches[2], bare);
    if (!started(launches[0], korvanta) || !started(launches[2], bare)) {
        state.SkipWithError("the programs did not start");
        return;
    }
    // The bare program opens the touchpad once its loop turns.
    if (!waitUntil([&] { return !bare.notes("start").empty(); }, 10s)) {
        state.SkipWithError("the bare program did not open the touchpad");
        return;
    }
    settle();
    auto window = TestWindow::createFocused(3s);
    if (!window) {
        state.SkipWithError("the test window was not focused");
        return;
    }
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> milliseconds;
        for (int round = 0; round < rounds(); ++round) {
            for (InstalledProgram* program : {&korvanta, &bare}) {
                const std::size_t taps = program->notes("tap").size();
                program->tap();
                const auto arrived = middleClickArrival(*window);
                if (!arrived || !waitUntil([&] { return program->notes("tap").size() > taps; }, 1s)) {
                    state.SkipWithError("no middle click arrived");
                    return;
                }
                const double waited = program == &korvanta ? tapWaitingInterval : 0;
                milliseconds[program == &korvanta ? "korvanta" : "bare"].push_back(
                    (*arrived - program->notes("tap").back() - waited) * 1000);
                QThread::msleep(600); // apart, so that no two taps make a double tap
            }
        }
        report(state, milliseconds, "ms");
    }
}

BENCHMARK(startUp)->Name("StartToTrackpadListening/interleaved")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memory, closed, false)->Name("MemoryWithWindowClosed/interleaved")->Iterations(1);
BENCHMARK_CAPTURE(memory, open, true)->Name("MemoryWithWindowOpen/interleaved")->Iterations(1);
BENCHMARK(idle)->Name("IdleWithWindowClosed/side_by_side")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(tap)->Name("TapToMiddleClickLessWaitingInterval/interleaved")->Iterations(1)->Unit(benchmark::kMillisecond);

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
