#pragma once

#include "platform/updates/appcast.h"

#include <QString>

#include <functional>

namespace korvanta {

// What the user chose when a new version was offered.
enum class UpdateChoice { install, skip, remindLater };

// The windows of an update, one step at a time: each call replaces what the
// previous one showed. Replies come later, from the user, on the main
// thread; a window the user closes counts as the cautious answer (remind
// later, cancel, not now).
//
// Main thread.
class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;

    // A check the user asked for is running.
    virtual void showChecking(std::function<void()> cancel) = 0;
    virtual void showUpToDate(const QString& currentDisplayVersion) = 0;
    // `releaseNotes` is HTML, perhaps empty.
    virtual void showUpdateFound(const AppcastItem& item, const QString& releaseNotes,
                                 const QString& currentDisplayVersion, std::function<void(UpdateChoice)> reply) = 0;
    virtual void showDownloading(std::function<void()> cancel) = 0;
    virtual void showDownloadProgress(qint64 received, qint64 expected) = 0; // bytes
    // The verified release can replace the running program now.
    virtual void showReadyToInstall(const AppcastItem& item, std::function<void(bool install)> reply) = 0;
    // The release is being unpacked, checked and swapped in.
    virtual void showInstalling(std::function<void()> cancel) = 0;
    virtual void showInstallProgress(qint64 done, qint64 total) = 0; // bytes of the archive
    // The program's folder cannot be written; the verified release was saved instead.
    virtual void showSavedToDownloads(const AppcastItem& item, const QString& path) = 0;
    virtual void showError(const QString& message) = 0;
    // Closes whatever is shown.
    virtual void dismiss() = 0;
};

} // namespace korvanta
