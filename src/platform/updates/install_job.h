#pragma once

#include "platform/updates/installation.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <optional>
#include <thread>

namespace korvanta {

// Replaces the installation with a verified release on a thread of its
// own, so that the windows go on answering while a large archive is
// unpacked, checked and swapped in, and its old tree removed. Progress and
// the outcome arrive as signals on the thread that owns the job.
//
// Main thread, apart from the work itself.
class InstallJob final : public QObject {
    Q_OBJECT

public:
    InstallJob(Installation installation, Installation::Release release, QObject* parent = nullptr);
    // Stops the work and waits for it to have removed what it made.
    ~InstallJob() override;

    void start();
    // Asks the work to stop before the swap; `finished` still follows.
    void cancel() { m_stop = true; }
    bool wasCancelled() const { return m_stop; }

signals:
    void progressed(qint64 done, qint64 total); // bytes of the archive unpacked
    // No error: the release is in place. Cancelled work ends with an error too.
    void finished(const std::optional<QString>& error);

private:
    Installation m_installation;
    Installation::Release m_release;
    std::atomic<bool> m_stop = false;
    std::thread m_worker;
};

} // namespace korvanta
