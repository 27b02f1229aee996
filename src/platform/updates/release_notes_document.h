#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace korvanta {

// The document of the release notes: rich text from the feed, laid out
// without anything it names. Images, style sheets and backgrounds are asked
// of it by address, and it gives nothing for any of them (an image is a
// blank pixel), so that no path or address in the notes is ever opened,
// read or fetched: a device, a named pipe or a large file would otherwise be
// read on the main thread.
//
// Main thread.
class ReleaseNotesDocument final : public QTextDocument {
    Q_OBJECT

public:
    explicit ReleaseNotesDocument(QObject* parent = nullptr);

signals:
    // Something the notes name was asked for and refused.
    void resourceRefused(int type, const QUrl& name);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace korvanta
