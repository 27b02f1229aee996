#pragma once

#include "platform/updates/update_user_driver.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace korvanta {

// Stands in for the update windows: writes down each step as a line of
// text and answers the way the test set, a moment later, as a user would.
class ScriptedUserDriver final : public UpdateUserDriver {
public:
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

    // None: the offer stays open until the test answers through `answerOffer`.
    std::optional<UpdateChoice> choice = UpdateChoice::install;
    std::function<void(UpdateChoice)> answerOffer;
    bool installNow = true;

    QStringList steps;
    QString releaseNotes;
    qint64 lastReceived = 0;
    std::vector<std::pair<qint64, qint64>> installProgress; // done, total
    std::function<void()> cancelRunningStep;
};

} // namespace korvanta
