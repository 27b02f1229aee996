#include "platform/updates/install_job.h"

#include <QMetaObject>

#include <utility>

namespace korvanta {

InstallJob::InstallJob(Installation installation, Installation::Release release, QObject* parent)
    : QObject(parent)
    , m_installation(std::move(installation))
    , m_release(std::move(release))
{
}

InstallJob::~InstallJob()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void InstallJob::start()
{
    if (m_worker.joinable())
        return;
    m_worker = std::thread([this] {
        // A step in a thousand is all the bar can show; more would only
        // flood the main thread's queue.
        qint64 shown = -1;
        const auto progress = [this, &shown](qint64 read, qint64 size) {
            const qint64 step = size > 0 ? read * 1000 / size : 0;
            if (step != shown) {
                shown = step;
                QMetaObject::invokeMethod(this, [this, read, size] { emit progressed(read, size); },
                                          Qt::QueuedConnection);
            }
            return true;
        };
        auto error = m_installation.replaceWith(m_release, progress, m_stop);
        // Posted to the job, so that a job already gone hears nothing.
        QMetaObject::invokeMethod(this, [this, error = std::move(error)] { emit finished(error); },
                                  Qt::QueuedConnection);
    });
}

} // namespace korvanta
