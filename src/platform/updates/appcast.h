#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace korvanta {

// The file of one release, as the feed announces it.
struct AppcastEnclosure {
    QUrl url;               // https, with a host
    qint64 length = 0;      // bytes, the exact size of the file
    QByteArray edSignature; // 64 bytes: Ed25519 over the whole file
};

// One release announced in the update feed.
struct AppcastItem {
    QString title;
    QString pubDate;
    QString version;            // the build version, compared with the program's own
    QString shortVersionString; // the version shown to the user, when the feed gives one
    QString description;        // release notes as HTML, when given inline
    QUrl releaseNotesLink;      // https, when the notes live on a page of their own
    AppcastEnclosure enclosure;

    QString displayVersion() const { return shortVersionString.isEmpty() ? version : shortVersionString; }
};

// Reads an update feed: RSS 2.0 whose items carry the release framework's
// own elements and attributes. Items that could not be downloaded and
// verified safely (no https enclosure, no usable length or signature, no
// version) are left out. Gives no value when the text is not such a feed.
std::optional<std::vector<AppcastItem>> parseAppcast(const QByteArray& xml);

// The newest item whose version is greater than `currentVersion`.
std::optional<AppcastItem> newestItemAfter(const std::vector<AppcastItem>& items, const QString& currentVersion);

// Limits on what a feed may announce.
inline constexpr qint64 maximumFeedSize = 1 << 20;                  // bytes
inline constexpr qint64 maximumDownloadSize = qint64(1) << 30;      // bytes
inline constexpr qsizetype maximumVersionLength = 64;               // characters

} // namespace korvanta
