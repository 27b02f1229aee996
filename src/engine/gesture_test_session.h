#pragma once

#include "model/anchor_corner.h"
#include "model/draw_pattern.h"
#include "model/edge_slide_side.h"
#include "model/gesture_kind.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace korvanta {

// The gesture test: while the test sheet is open, every recognised gesture is
// offered here first, recorded as a text for the sheet and swallowed, so that
// no rule runs. It knows nothing of rules, the trackpad or the views.
// Main thread only.
class GestureTestSession final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(std::optional<QString> lastDetection READ lastDetection NOTIFY lastDetectionChanged)
    Q_PROPERTY(qint64 consecutiveDetectionCount READ consecutiveDetectionCount NOTIFY consecutiveDetectionCountChanged)
    Q_PROPERTY(bool isContinuousDetection READ isContinuousDetection NOTIFY isContinuousDetectionChanged)

public:
    explicit GestureTestSession(QObject* parent = nullptr);

    bool isActive() const { return m_isActive; }
    std::optional<QString> lastDetection() const { return m_lastDetection; }
    std::int64_t consecutiveDetectionCount() const { return m_consecutiveDetectionCount; }
    bool isContinuousDetection() const { return m_isContinuousDetection; }

    // A second begin() keeps the detection on screen.
    void begin();
    void end();

    // Each returns whether the session was active and has consumed the
    // gesture; the caller then neither matches rules nor runs an action.
    bool interceptTap(int fingerCount, GestureKind gesture);
    bool interceptEdgeSlide(int fingerCount, EdgeSlideSide side, int steps);
    bool interceptAnchorDraw(AnchorCorner corner, DrawPattern pattern);

signals:
    // Every assignment is announced, also when the value stays the same.
    void isActiveChanged(bool isActive);
    void lastDetectionChanged(const std::optional<QString>& lastDetection);
    void consecutiveDetectionCountChanged(qint64 count);
    void isContinuousDetectionChanged(bool isContinuous);

private:
    void recordDiscreteDetection(const QString& text);
    void clearDetection();

    void setIsActive(bool value);
    void setLastDetection(std::optional<QString> value);
    void setConsecutiveDetectionCount(std::int64_t value);
    void setIsContinuousDetection(bool value);

    bool m_isActive = false;
    std::optional<QString> m_lastDetection;
    std::int64_t m_consecutiveDetectionCount = 0;
    bool m_isContinuousDetection = false;
};

} // namespace korvanta
