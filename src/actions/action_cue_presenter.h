#pragma once

#include "actions/action_cue_panel.h"
#include "actions/window_fade.h"
#include "model/gesture_action.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/scheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <optional>

namespace korvanta {

class Workspace;

// The single presenter of the action cue: it owns the cue's panel, shows it
// on the screen under the pointer and times its dismissal. It reads the cue
// settings at the moment of each presentation and never writes them. Main
// thread only.
class ActionCuePresenter final : public QObject {
    Q_OBJECT

public:
    // The program builds one and keeps it for the life of the process.
    ActionCuePresenter(Scheduler& scheduler, const UserDefaults& defaults, Workspace& workspace,
                       QObject* parent = nullptr);
    ~ActionCuePresenter() override;

    // Shows the cue for `action` unless the cue is switched off: `message`
    // when one is passed, else the action's own label, with the symbol of the
    // action's kind. Returns at once.
    void show(const GestureAction& action, int adjustmentSteps, const std::optional<QString>& message);

    // Shows "Copy" with the keyboard symbol, whether or not the cue is on.
    void preview();

    // The panel, once the first cue has been presented.
    ActionCuePanel* panel() const { return m_panel; }

    static constexpr double fadeInDuration = 0.16; // seconds
    static constexpr double fadeOutDuration = 0.2; // seconds
    static constexpr int screenMargin = 28; // points from the screen's edges

private:
    void present(const QString& label, const QString& systemImage);
    void place();
    void dismiss(const QUuid& presentation);
    void finishDismissal();

    Scheduler& m_scheduler;
    const UserDefaults& m_defaults;
    Workspace& m_workspace;
    QPointer<ActionCuePanel> m_panel;
    ScheduledTask m_dismissalTask;
    std::optional<QUuid> m_presentationID;
    WindowFade m_fade;
};

} // namespace korvanta
