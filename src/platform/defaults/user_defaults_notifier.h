#pragma once

#include <QObject>
#include <QString>

namespace korvanta {

// Announces every change of a defaults domain, so that a page showing a
// setting follows a change made on another page at once. The signal comes on
// the thread that wrote; a receiver on the main thread gets it queued.
class UserDefaultsNotifier final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // After the key's value was written or removed, with the domain unlocked.
    void valueChanged(const QString& key);
    // The latest write failed for another reason than the one before, or
    // succeeded after a failure (then `error` is empty).
    void writeErrorChanged(const QString& error);
};

} // namespace korvanta
