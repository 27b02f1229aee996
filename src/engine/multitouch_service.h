#pragma once

#include "engine/corner_palm_rejection_settings.h"
#include "engine/frame_recognition.h"
#include "engine/multitouch_support_contact_provider.h"
#include "engine/physical_click_event.h"
#include "engine/touch_frame_processor.h"
#include "engine/touchpad_click_monitor.h"
#include "engine/trackpad_contact_providing.h"
#include "model/anchor_corner.h"
#include "model/draw_pattern.h"
#include "model/edge_slide_side.h"
#include "model/gesture_kind.h"
#include "model/tap_waiting_interval.h"
#include "platform/dispatch/scheduler.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvanta {

class UserDefaults;

// The observable face of the touch engine. It owns the contact provider and
// the frame processor, keeps the engine's settings in the defaults, moves
// every recognition from the provider's thread to the main thread, waits out
// the tap, tip-tap and click intervals before it reports a sequence, and
// reports each gesture once through one of three callbacks with a feedback
// text that stays five seconds. It never reads rules.
//
// Main thread, except the frame handler it installs on the provider.
class MultitouchService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(korvanta::TrackpadContactProviderStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(std::optional<QString> lastGesture READ lastGesture NOTIFY lastGestureChanged)
    Q_PROPERTY(std::optional<int> gestureCountdown READ gestureCountdown NOTIFY gestureCountdownChanged)
    Q_PROPERTY(bool isGestureEnabled READ isGestureEnabled NOTIFY isGestureEnabledChanged)
    Q_PROPERTY(korvanta::TapWaitingInterval tapWaitingInterval READ tapWaitingInterval NOTIFY tapWaitingIntervalChanged)
    Q_PROPERTY(korvanta::CornerPalmRejectionSettings cornerPalmRejection READ cornerPalmRejection NOTIFY
                   cornerPalmRejectionChanged)

public:
    // The service's copy of the provider's status, case for case.
    using Status = TrackpadContactProviderStatus;

    using TapCallback = std::function<void(int fingerCount, GestureKind gesture)>;
    using EdgeSlideCallback = std::function<void(int fingerCount, EdgeSlideSide side, int steps)>;
    using AnchorDrawCallback = std::function<void(AnchorCorner corner, DrawPattern pattern)>;

    static constexpr const char* gesturesEnabledKey = "gesturesEnabled";
    static constexpr double feedbackDuration = 5.0; // seconds

    // Reads the settings; does not start listening.
    MultitouchService(UserDefaults& defaults,
                      std::shared_ptr<TrackpadContactProviding> contactProvider,
                      ClickMonitorFactory clickMonitorFactory,
                      Scheduler& scheduler,
                      QObject* parent = nullptr);
    ~MultitouchService() override;

    Status status() const { return m_status; }
    std::optional<QString> lastGesture() const { return m_lastGesture; }
    std::optional<int> gestureCountdown() const { return m_gestureCountdown; }
    bool isGestureEnabled() const { return m_isGestureEnabled; }
    TapWaitingInterval tapWaitingInterval() const { return m_tapWaitingInterval; }
    CornerPalmRejectionSettings cornerPalmRejection() const { return m_cornerPalmRejection; }

    // Assigned once by the application right after creation.
    void setOnTap(TapCallback callback) { m_onTap = std::move(callback); }
    void setOnEdgeSlide(EdgeSlideCallback callback) { m_onEdgeSlide = std::move(callback); }
    void setOnAnchorDraw(AnchorDrawCallback callback) { m_onAnchorDraw = std::move(callback); }

    void start();
    void stop();
    // Once, after launch.
    void startIfEnabled();

    void setGestureEnabled(bool enabled);
    void setTapWaitingInterval(TapWaitingInterval interval);
    void setCornerPalmRejectionEnabled(bool enabled);
    void setCornerPalmRejectionSensitivity(double sensitivity);

signals:
    void statusChanged(const korvanta::TrackpadContactProviderStatus& status);
    void lastGestureChanged(const std::optional<QString>& lastGesture);
    void gestureCountdownChanged(std::optional<int> countdown);
    void isGestureEnabledChanged(bool enabled);
    void tapWaitingIntervalChanged(korvanta::TapWaitingInterval interval);
    void cornerPalmRejectionChanged(const korvanta::CornerPalmRejectionSettings& settings);

private:
    // What the provider's thread may reach: the processor and the clock. The
    // frame handler holds it weakly; `service` is read on the main thread only.
    struct FramePath;
    static void receive(const std::shared_ptr<FramePath>& path, const TrackpadContactFrame& frame);

    void deliver(const FrameRecognition& result);
    void scheduleRecognition(const TapSequence& sequence, std::uint64_t generation);
    void scheduleTipTapRecognition(const TipTapSequence& sequence, std::uint64_t generation);
    void schedulePhysicalClickRecognition(const PhysicalClickSequence& sequence, std::uint64_t generation);
    void recognize(const TapSequence& sequence, std::uint64_t generation);
    void recognizeTipTap(const TipTapSequence& sequence, std::uint64_t generation);
    void recognizePhysicalClick(const PhysicalClickSequence& sequence, std::uint64_t generation);
    ScheduledTask scheduleAfter(double interval, std::function<void(MultitouchService&)> work);

    void receivePhysicalClickEvent(const PhysicalClickEvent& event);
    void startClickMonitoring();
    void cancelPendingRecognitions();
    void updateCornerPalmRejection(const CornerPalmRejectionSettings& settings);

    void showGestureFeedback(const QString& text);
    void scheduleFeedbackTick();
    void updateGestureFeedback();
    void clearGestureFeedback();

    void setStatus(Status status);
    void setGestureCountdown(std::optional<int> countdown);

    Status m_status;
    std::optional<QString> m_lastGesture;
    std::optional<int> m_gestureCountdown;
    bool m_isGestureEnabled = true;
    TapWaitingInterval m_tapWaitingInterval = defaultTapWaitingInterval;
    CornerPalmRejectionSettings m_cornerPalmRejection;
    TapCallback m_onTap;
    EdgeSlideCallback m_onEdgeSlide;
    AnchorDrawCallback m_onAnchorDraw;
    std::shared_ptr<TrackpadContactProviding> m_contactProvider;
    std::shared_ptr<FramePath> m_framePath;
    ScheduledTask m_pendingRecognition;
    ScheduledTask m_pendingClickRecognition;
    ScheduledTask m_pendingTipTapRecognition;
    ClickMonitorFactory m_clickMonitorFactory;
    std::unique_ptr<ClickEventMonitor> m_clickMonitor;
    ScheduledTask m_gestureFeedbackTimer;
    std::optional<double> m_gestureFeedbackExpiresAt;
    UserDefaults& m_defaults;
    Scheduler& m_scheduler;
};

} // namespace korvanta
