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
};

} // namespace korvanta
