#pragma once

#include "engine/multitouch_service.h"
#include "ui/signal_color.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace korvanta {

class Accessibility;
class AccessibilityTrust;
class CapsuleBadge;

// The strip along the bottom of the configuration window: whether the
// touchpad is read, the last recognised gesture with the seconds until that
// feedback goes, and a button that asks for the Accessibility permission
// while it is missing. It follows the multitouch service, which also drives
// the countdown; it changes nothing but its own copy of the permission.
class StatusBar final : public QWidget {
    Q_OBJECT

public:
    struct Pill {
        SignalColor color;
        QString text;
    };
    // What the pill says; switched-off recognition wins over any status.
    static Pill pill(bool isGestureEnabled, const MultitouchService::Status& status);

    StatusBar(MultitouchService& touchService, Accessibility& accessibility, QWidget* parent = nullptr);

    Pill currentPill() const;
    // Shown only while the service has a last gesture.
    QLabel* lastGestureLabel() const { return m_lastGestureText; }
    QWidget* lastGestureView() const { return m_lastGesture; }
    // Shown only while it also has a countdown.
    CapsuleBadge* countdownBadge() const { return m_countdown; }
    // Shown only while the permission is missing.
    QPushButton* permissionButton() const { return m_permission; }

    static constexpr int height = 44; // points
    static constexpr int spacing = 12; // points
    static constexpr int horizontalPadding = 16; // points

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    MultitouchService& m_touchService;
    AccessibilityTrust* m_trust;
    QWidget* m_pill;
    QWidget* m_lastGesture;
    QLabel* m_lastGestureText;
    CapsuleBadge* m_countdown;
    QPushButton* m_permission;
};

} // namespace korvanta
