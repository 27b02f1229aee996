#include "engine/multitouch_service.h"

#include "platform/defaults/user_defaults.h"

#include <QCoreApplication>
#include <QPointer>

#include <cmath>

namespace korvanta {

namespace {

QString key(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString lower(std::string_view title)
{
    return key(title).toLower();
}

QString detectedWithFingers(int fingers, const QString& what)
{
    return QStringLiteral("Detected ") + QString::number(fingers) + QStringLiteral("-finger ") + what;
}

// The waits are measured in whole nanoseconds, truncated.
double truncatedToNanoseconds(double seconds)
{
    return std::trunc(seconds * 1e9) / 1e9;
}

} // namespace

struct MultitouchService::FramePath {
    explicit FramePath(Scheduler& clock) : clock(clock) { }

    TouchFrameProcessor processor;
    Scheduler& clock;
    QPointer<MultitouchService> service;
};

MultitouchService::MultitouchService(UserDefaults& defaults, std::shared_ptr<TrackpadContactProviding> contactProvider,
                                     ClickMonitorFactory clickMonitorFactory, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_contactProvider(std::move(contactProvider))
    , m_framePath(std::make_shared<FramePath>(scheduler))
    , m_clickMonitorFactory(std::move(clickMonitorFactory))
    , m_defaults(defaults)
    , m_scheduler(scheduler)
{
    m_framePath->service = this;

    if (const auto stored = m_defaults.integerValue(key(tapWaitingIntervalStorageKey)))
        m_tapWaitingInterval = tapWaitingIntervalFromRawValue(*stored).value_or(defaultTapWaitingInterval);
    m_cornerPalmRejection.isEnabled =
        m_defaults.boolValue(key(CornerPalmRejectionSettings::enabledStorageKey)).value_or(false);
    m_cornerPalmRejection.sensitivity = CornerPalmRejectionSettings::clampedSensitivity(
        m_defaults.numberValue(key(CornerPalmRejectionSettings::sensitivityStorageKey))
            .value_or(CornerPalmRejectionSettings::defaultSensitivity));
    m_isGestureEnabled = m_defaults.boolValue(QLatin1String(gesturesEnabledKey)).value_or(true);

    m_framePath->processor.setMaximumTapInterval(seconds(m_tapWaitingInterval));
    m_framePath->processor.setCornerPalmRejection(m_cornerPalmRejection);
    m_contactProvider->setFrameHandler([weakPath = std::weak_ptr(m_framePath)](const TrackpadContactFrame& frame) {
        if (auto path = weakPath.lock())
            receive(path, frame);
    });
}

MultitouchService::~MultitouchService()
{
    cancelPendingRecognitions();
    m_gestureFeedbackTimer.cancel();
    m_clickMonitor.reset();
    m_contactProvider->stop();
}

void MultitouchService::receive(const std::shared_ptr<FramePath>& path, const TrackpadContactFrame& frame)
{
    const double receivedAt = path->clock.now();
    const FrameRecognition result =
        path->processor.process({frame.samples.data(), frame.samples.size()}, frame.timestamp, receivedAt);
    if (result.isEmpty())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weakPath = std::weak_ptr(path), result] {
            const auto path = weakPath.lock();
            if (!path || !path->service)
                return;
            if (!path->processor.isCurrent(result.generation))
                return;
            path->service->deliver(result);
        },
        Qt::QueuedConnection);
}

void MultitouchService::deliver(const FrameRecognition& result)
{
    if (const auto& draw = result.anchorDraw) {
        showGestureFeedback(QStringLiteral("Detected ") + lower(title(draw->corner)) + QLatin1Char(' ')
                            + lower(title(draw->pattern)));
        if (m_onAnchorDraw)
            m_onAnchorDraw(draw->corner, draw->pattern);
    }
    if (const auto& slide = result.edgeSlide) {
        showGestureFeedback(detectedWithFingers(slide->fingers, lower(title(slide->side))
                                                    + QStringLiteral(" edge slide ")
                                                    + (slide->steps >= 1 ? QStringLiteral("up") : QStringLiteral("down"))));
        if (m_onEdgeSlide)
            m_onEdgeSlide(slide->fingers, slide->side, slide->steps);
    }
    if (result.tipTapSequence)
        scheduleTipTapRecognition(*result.tipTapSequence, result.generation);
    if (result.tapSequence)
        scheduleRecognition(*result.tapSequence, result.generation);
}

ScheduledTask MultitouchService::scheduleAfter(double interval, std::function<void(MultitouchService&)> work)
{
    return m_scheduler.schedule(truncatedToNanoseconds(interval),
                                [service = QPointer(this), work = std::move(work)] {
                                    if (service)
                                        work(*service);
                                });
}

void MultitouchService::scheduleRecognition(const TapSequence& sequence, std::uint64_t generation)
{
    m_pendingRecognition.cancel();
    // Nothing extends a third tap, so there is nothing to wait for.
    if (sequence.taps >= 3) {
        recognize(sequence, generation);
        return;
    }
    m_pendingRecognition = scheduleAfter(m_framePath->processor.maximumTapInterval(),
                                         [sequence, generation](MultitouchService& s) { s.recognize(sequence, generation); });
}

void MultitouchService::scheduleTipTapRecognition(const TipTapSequence& sequence, std::uint64_t generation)
{
    m_pendingTipTapRecognition.cancel();
    if (sequence.taps >= 3) {
        recognizeTipTap(sequence, generation);
        return;
    }
    m_pendingTipTapRecognition =
        scheduleAfter(m_framePath->processor.maximumTipTapInterval(),
                      [sequence, generation](MultitouchService& s) { s.recognizeTipTap(sequence, generation); });
}

void MultitouchService::schedulePhysicalClickRecognition(const PhysicalClickSequence& sequence, std::uint64_t generation)
{
    m_pendingClickRecognition.cancel();
    if (sequence.clicks >= 3) {
        recognizePhysicalClick(sequence, generation);
        return;
    }
    m_pendingClickRecognition =
        scheduleAfter(m_framePath->processor.maximumClickInterval(),
                      [sequence, generation](MultitouchService& s) { s.recognizePhysicalClick(sequence, generation); });
}

void MultitouchService::recognize(const TapSequence& expected, std::uint64_t generation)
{
    const auto sequence = m_framePath->processor.finalize(expected, generation);
    if (!sequence)
        return;
    const auto kind = gestureKindFromTapCount(sequence->taps);
    if (!kind)
        return;
    m_pendingRecognition = {};
    showGestureFeedback(detectedWithFingers(sequence->fingers, lower(title(*kind))));
    if (m_onTap)
        m_onTap(sequence->fingers, *kind);
}

void MultitouchService::recognizePhysicalClick(const PhysicalClickSequence& expected, std::uint64_t generation)
{
    const auto sequence = m_framePath->processor.finalizePhysicalClick(expected, generation);
    if (!sequence)
        return;
    const auto kind = gestureKindFromPhysicalClickCount(sequence->clicks, sequence->pressure);
    if (!kind)
        return;
    m_pendingClickRecognition = {};
    showGestureFeedback(detectedWithFingers(sequence->fingers, lower(title(*kind))));
    if (m_onTap)
        m_onTap(sequence->fingers, *kind);
}

void MultitouchService::recognizeTipTap(const TipTapSequence& expected, std::uint64_t generation)
{
    const auto sequence = m_framePath->processor.finalizeTipTap(expected, generation);
    if (!sequence)
        return;
    const auto kind = gestureKindFromTipTapCount(sequence->taps, sequence->direction);
    if (!kind)
        return;
    m_pendingTipTapRecognition = {};
    showGestureFeedback(QStringLiteral("Detected ") + lower(title(*kind)));
    // A tip-tap is one resting finger and one tapping finger.
    if (m_onTap)
        m_onTap(2, *kind);
}

void MultitouchService::receivePhysicalClickEvent(const PhysicalClickEvent& event)
{
    TouchFrameProcessor& processor = m_framePath->processor;
    switch (event.type) {
    case PhysicalClickEvent::Type::leftMouseDown:
    case PhysicalClickEvent::Type::rightMouseDown:
        processor.beginPhysicalClick(m_scheduler.now());
        return;
    case PhysicalClickEvent::Type::leftMouseUp:
    case PhysicalClickEvent::Type::rightMouseUp:
        if (const auto completed = processor.completePhysicalClick(event.timestamp)) {
            QMetaObject::invokeMethod(
                this,
                [this, completed = *completed] {
                    if (m_framePath->processor.isCurrent(completed.generation))
                        schedulePhysicalClickRecognition(completed.sequence, completed.generation);
                },
                Qt::QueuedConnection);
        }
        return;
    case PhysicalClickEvent::Type::pressure:
        if (event.stage >= 2)
            processor.registerPressureStage(event.stage);
        return;
    }
}

void MultitouchService::start()
{
    if (!m_isGestureEnabled || m_status.kind() == Status::Kind::listening)
        return;
    m_contactProvider->start();
    const Status provided = m_contactProvider->status();
    if (provided.kind() == Status::Kind::listening) {
        startClickMonitoring();
        setStatus(Status::listening());
    } else {
        setStatus(provided);
    }
}

void MultitouchService::startClickMonitoring()
{
    if (!m_clickMonitorFactory)
        return;
    m_clickMonitor = m_clickMonitorFactory([service = QPointer(this)](const PhysicalClickEvent& event) {
        if (service)
            service->receivePhysicalClickEvent(event);
    });
}

void MultitouchService::stop()
{
    cancelPendingRecognitions();
    m_clickMonitor.reset();
    clearGestureFeedback();
    m_contactProvider->stop();
    setStatus(Status::stopped());
    m_framePath->processor.reset();
}

void MultitouchService::startIfEnabled()
{
    if (m_isGestureEnabled) {
        start();
        return;
    }
    setStatus(Status::stopped());
    clearGestureFeedback();
}

void MultitouchService::setGestureEnabled(bool enabled)
{
    if (enabled == m_isGestureEnabled)
        return;
    m_isGestureEnabled = enabled;
    emit isGestureEnabledChanged(enabled);
    m_defaults.setBool(QLatin1String(gesturesEnabledKey), enabled);
    if (enabled)
        start();
    else
        stop();
}

void MultitouchService::setTapWaitingInterval(TapWaitingInterval interval)
{
    if (interval == m_tapWaitingInterval)
        return;
    m_tapWaitingInterval = interval;
    emit tapWaitingIntervalChanged(interval);
    m_defaults.setInteger(key(tapWaitingIntervalStorageKey), rawValue(interval));
    m_framePath->processor.setMaximumTapInterval(seconds(interval));
}

void MultitouchService::setCornerPalmRejectionEnabled(bool enabled)
{
    updateCornerPalmRejection({enabled, m_cornerPalmRejection.sensitivity});
}

void MultitouchService::setCornerPalmRejectionSensitivity(double sensitivity)
{
    updateCornerPalmRejection(
        {m_cornerPalmRejection.isEnabled, CornerPalmRejectionSettings::clampedSensitivity(sensitivity)});
}

void MultitouchService::updateCornerPalmRejection(const CornerPalmRejectionSettings& settings)
{
    if (settings == m_cornerPalmRejection)
        return;
    m_framePath->processor.setCornerPalmRejection(settings);
    cancelPendingRecognitions();
    m_cornerPalmRejection = settings;
    emit cornerPalmRejectionChanged(settings);
    m_defaults.setBool(key(CornerPalmRejectionSettings::enabledStorageKey), settings.isEnabled);
    m_defaults.setDouble(key(CornerPalmRejectionSettings::sensitivityStorageKey), settings.sensitivity);
}

void MultitouchService::cancelPendingRecognitions()
{
    m_pendingRecognition.cancel();
    m_pendingClickRecognition.cancel();
    m_pendingTipTapRecognition.cancel();
    m_pendingRecognition = {};
    m_pendingClickRecognition = {};
    m_pendingTipTapRecognition = {};
}

void MultitouchService::showGestureFeedback(const QString& text)
{
    m_gestureFeedbackTimer.cancel();
    m_lastGesture = text;
    emit lastGestureChanged(m_lastGesture);
    setGestureCountdown(5);
    m_gestureFeedbackExpiresAt = m_scheduler.now() + feedbackDuration;
    scheduleFeedbackTick();
}

void MultitouchService::scheduleFeedbackTick()
{
    m_gestureFeedbackTimer = scheduleAfter(1.0, [](MultitouchService& s) {
        s.updateGestureFeedback();
        if (s.m_gestureFeedbackExpiresAt)
            s.scheduleFeedbackTick();
    });
}

void MultitouchService::updateGestureFeedback()
{
    if (!m_gestureFeedbackExpiresAt) {
        clearGestureFeedback();
        return;
    }
    const int remaining = static_cast<int>(std::ceil(*m_gestureFeedbackExpiresAt - m_scheduler.now()));
    if (remaining >= 1) {
        if (m_gestureCountdown != remaining)
            setGestureCountdown(remaining);
    } else {
        clearGestureFeedback();
    }
}

void MultitouchService::clearGestureFeedback()
{
    m_gestureFeedbackTimer.cancel();
    m_gestureFeedbackTimer = {};
    m_gestureFeedbackExpiresAt.reset();
    m_lastGesture.reset();
    emit lastGestureChanged(m_lastGesture);
    setGestureCountdown(std::nullopt);
}

void MultitouchService::setStatus(Status status)
{
    m_status = std::move(status);
    emit statusChanged(m_status);
}

void MultitouchService::setGestureCountdown(std::optional<int> countdown)
{
    m_gestureCountdown = countdown;
    emit gestureCountdownChanged(countdown);
}

} // namespace korvanta
