#pragma once

#include "platform/updates/update_user_driver.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QDialog;
class QLabel;
class QProgressBar;

namespace korvanta {

// The update windows as Qt dialogs, one at a time and never modal: each
// step closes the window of the step before. A window the user closes
// answers for the cautious choice.
//
// Main thread.
class DialogUserDriver final : public QObject, public UpdateUserDriver {
    Q_OBJECT

public:
    explicit DialogUserDriver(QObject* parent = nullptr);
    ~DialogUserDriver() override;

    void showChecking(std::function<void()> cancel) override;
    void showUpToDate(const QString& currentDisplayVersion) override;
    void showUpdateFound(const AppcastItem& item, const QString& releaseNotes, const QString& currentDisplayVersion,
                         std::function<void(UpdateChoice)> reply) override;
    void showDownloading(std::function<void()> cancel) override;
    void showDownloadProgress(qint64 received, qint64 expected) override;
    void showReadyToInstall(const AppcastItem& item, std::function<void(bool install)> reply) override;
    void showInstalling(std::function<void()> cancel) override;
    void showInstallProgress(qint64 done, qint64 total) override;
    void showSavedToDownloads(const AppcastItem& item, const QString& path) override;
    void showError(const QString& message) override;
    void dismiss() override;

private:
    // A new window in place of the last; its answers count while `live` holds.
    QDialog* present(const QString& title);
    void raise(QDialog* window);
    // A step that runs with a bar, a line for its progress and Cancel.
    void showProgress(const QString& title, const QString& step, std::function<void()> cancel);
    // Fills the bar; false while it has nothing to fill.
    bool setProgress(qint64 done, qint64 total);

    QPointer<QDialog> m_window;
    std::shared_ptr<bool> m_live;
    QPointer<QProgressBar> m_progressBar;
    QPointer<QLabel> m_progressLabel;
};

} // namespace korvanta
