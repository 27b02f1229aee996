#include "installed_program.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace korvanta {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(10);
    }
    return true;
}

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

InstalledProgram::InstalledProgram()
{
    QDir(m_home.path()).mkpath(QStringLiteral("config/korvanta"));
    QDir(m_home.path()).mkpath(QStringLiteral("runtime"));
    ::chmod(QFile::encodeName(m_home.filePath(QStringLiteral("runtime"))).constData(), 0700);
    ::mkfifo(QFile::encodeName(trigger()).constData(), 0600);
}

InstalledProgram::~InstalledProgram()
{
    stop();
}

QString InstalledProgram::settings() const
{
    return m_home.filePath(QStringLiteral("config/korvanta/com.velmor.korvanta.json"));
}

QString InstalledProgram::log() const
{
    return m_home.filePath(QStringLiteral("touchpad.log"));
}

QString InstalledProgram::trigger() const
{
    return m_home.filePath(QStringLiteral("trigger"));
}

bool InstalledProgram::store(const QByteArray& json)
{
    QFile file(settings());
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
}

QProcess* InstalledProgram::start()
{
    return start(QDir(installed()).filePath(QStringLiteral("bin/korvanta")));
}

QProcess* InstalledProgram::start(const QString& program, const QProcessEnvironment& extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KORVANTA_FAKE_MULTITOUCH_TRIGGER"), trigger());
    environment.insert(QStringLiteral("KORVANTA_FAKE_MULTITOUCH_LOG"), log());
    environment.insert(extra);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, {});
    process->waitForStarted(5000);
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

void InstalledProgram::stop()
{
    for (auto& process : m_processes) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(2000);
    }
}

std::vector<double> InstalledProgram::notes(const char* what) const
{
    std::vector<double> times;
    QFile file(log());
    if (!file.open(QIODevice::ReadOnly))
        return times;
    const QByteArray prefix = QByteArray(what) + ' ';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            times.push_back(line.mid(prefix.size()).toDouble());
    }
    return times;
}

bool InstalledProgram::tap() const
{
    const int fd = ::open(QFile::encodeName(trigger()).constData(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "t", 1) == 1;
    ::close(fd);
    return written;
}

QString InstalledProgram::installed()
{
    static QTemporaryDir prefix;
    static const bool made = [] {
        QProcess install;
        install.start(QStringLiteral(KORVANTA_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(KORVANTA_BINARY_DIR), QStringLiteral("--prefix"),
                       prefix.path()});
        if (!install.waitForFinished(60000) || install.exitCode() != 0)
            return false;
        const QDir folder(QDir(prefix.path()).filePath(QStringLiteral("lib/korvanta")));
        const QString library = folder.filePath(QStringLiteral("libkorvanta-multitouch.so"));
        return QFile::remove(library) && QFile::copy(QStringLiteral(KORVANTA_STAND_IN_TOUCHPAD), library)
            && QFile::copy(QStringLiteral(KORVANTA_PROGRAM_WITH_FEED), folder.filePath(QStringLiteral("korvanta-with-feed")));
    }();
    return made ? prefix.path() : QString();
}

QString InstalledProgram::programWithFeed()
{
    return QDir(installed()).filePath(QStringLiteral("lib/korvanta/korvanta-with-feed"));
}

QString InstalledProgram::touchpadLibrary()
{
    return QDir(installed()).filePath(QStringLiteral("lib/korvanta/libkorvanta-multitouch.so"));
}

} // namespace korvanta
