#include "engine/gesture_test_session.h"

namespace korvanta {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString fingers(int fingerCount)
{
    return QString::number(fingerCount) + QLatin1String("-finger ");
}

} // namespace

GestureTestSession::GestureTestSession(QObject* parent)
    : QObject(parent)
{
}

void GestureTestSession::begin()
{
    if (m_isActive)
        return;
    clearDetection();
    setIsActive(true);
}

void GestureTestSession::end()
{
    setIsActive(false);
    clearDetection();
}

bool GestureTestSession::interceptTap(int fingerCount, GestureKind gesture)
{
    const bool active = m_isActive;
    if (!active)
        return false;
    // Tip-taps always take two fingers, so their title stands alone.
    if (usesFingerCount(gesture))
        recordDiscreteDetection(fingers(fingerCount) + text(title(gesture)).toLower());
    else
        recordDiscreteDetection(text(title(gesture)));
    return active;
}

bool GestureTestSession::interceptEdgeSlide(int fingerCount, EdgeSlideSide side, int steps)
{
    const bool active = m_isActive;
    if (!active)
        return false;
    // A slide reports once per step-completing frame: it is one continuous
    // gesture, never a repetition.
    setLastDetection(fingers(fingerCount) + text(title(side)).toLower() + QLatin1String(" edge slide ")
                     + (steps > 0 ? QLatin1String("up") : QLatin1String("down")));
    setConsecutiveDetectionCount(0);
    setIsContinuousDetection(true);
    return active;
}

bool GestureTestSession::interceptAnchorDraw(AnchorCorner corner, DrawPattern pattern)
{
    const bool active = m_isActive;
    if (!active)
        return false;
    recordDiscreteDetection(text(title(corner)) + QStringLiteral(" \u00B7 ") + text(title(pattern)));
    return active;
}

void GestureTestSession::recordDiscreteDetection(const QString& detection)
{
    if (!m_isContinuousDetection && m_lastDetection == detection)
        setConsecutiveDetectionCount(m_consecutiveDetectionCount + 1);
    else
        setConsecutiveDetectionCount(1);
    setIsContinuousDetection(false);
    setLastDetection(detection);
}

void GestureTestSession::clearDetection()
{
    setLastDetection(std::nullopt);
    setConsecutiveDetectionCount(0);
    setIsContinuousDetection(false);
}

void GestureTestSession::setIsActive(bool value)
{
    m_isActive = value;
    emit isActiveChanged(value);
}

void GestureTestSession::setLastDetection(std::optional<QString> value)
{
    m_lastDetection = std::move(value);
    emit lastDetectionChanged(m_lastDetection);
}

void GestureTestSession::setConsecutiveDetectionCount(std::int64_t value)
{
    m_consecutiveDetectionCount = value;
    emit consecutiveDetectionCountChanged(value);
}

void GestureTestSession::setIsContinuousDetection(bool value)
{
    m_isContinuousDetection = value;
    emit isContinuousDetectionChanged(value);
}

} // namespace korvanta
