#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace korvanta {

// Waits, in short steps, until `done`; false at the time-out.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Seconds on the monotonic clock, the clock of the stand-in touchpad's notes.
double monotonicSeconds();

// Korvanta installed once into a temporary folder with the stand-in touchpad
// library beside it under the real library's name, and started as a user
// would, each start with settings and a runtime folder of its own. Processes
// it started are ended when it goes.
class InstalledProgram {
public:
    InstalledProgram();
    ~InstalledProgram();

    QString settings() const;
    QString log() const;
    QString trigger() const;

    // Settings as the program stores them, before it starts.
    bool store(const QByteArray& json);

    // The installed program, or any other, in this one's environment.
    QProcess* start();
    QProcess* start(const QString& program, const QProcessEnvironment& extra = {});
    void stop();

    // The stand-in touchpad's notes: the times of its starts and of the last
    // frame of each tap it played.
    std::vector<double> notes(const char* what) const;
    bool touchpadStarted() const { return !notes("start").empty(); }

    // One three-finger tap on the stand-in touchpad; false when the program
    // has not opened the touchpad at all.
    bool tap() const;

    // The install prefix, made once; empty when the install failed.
    static QString installed();
    // The program built with an update feed, installed beside the program.
    static QString programWithFeed();
    // The stand-in touchpad library as installed beside the program.
    static QString touchpadLibrary();

private:
    QTemporaryDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace korvanta
