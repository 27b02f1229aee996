#pragma once

#include <QObject>

namespace korvanta {

class Accessibility;

// A view's own copy of whether the Accessibility permission is granted: read
// when the view is made, again each time the application becomes active, and
// right after the view asks for the permission. Nothing polls it, so a
// permission granted in the desktop's settings shows once the user comes back.
// It asks through the action executor. Main thread.
class AccessibilityTrust final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool trusted READ trusted NOTIFY trustedChanged)

public:
    // `accessibility` must outlive it.
    explicit AccessibilityTrust(Accessibility& accessibility, QObject* parent = nullptr);

    bool trusted() const { return m_trusted; }

    // Shows the explanation when the permission is missing, then reads it.
    void request();

signals:
    void trustedChanged(bool trusted);

private:
    void read();

    Accessibility& m_accessibility;
    bool m_trusted = false;
};

} // namespace korvanta
