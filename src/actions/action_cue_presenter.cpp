#include "actions/action_cue_presenter.h"

#include "actions/action_cue_settings.h"
#include "actions/action_executor.h"
#include "actions/tilde_expansion.h"
#include "platform/application/window_requests.h"
#include "platform/workspace/workspace.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace korvanta {

namespace {

QString lastPathComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString cueLabel(const GestureAction& action, int adjustmentSteps)
{
    switch (action.kind) {
    case ActionKind::unconfigured:
        return QStringLiteral("No action");
    case ActionKind::keyboardShortcut:
        return action.keyboardCueLabel().value_or(action.summary());
    case ActionKind::middleClick:
        return QStringLiteral("Middle click");
    case ActionKind::closeWindow:
        return QStringLiteral("Close window");
    case ActionKind::openURL:
        return QStringLiteral("Open web address");
    case ActionKind::openFileOrFolder: {
        const QString name = lastPathComponent(expandingTildeInPath(action.value));
        return name.isEmpty() ? QStringLiteral("Open file or folder") : QStringLiteral("Open ") + name;
    }
    case ActionKind::launchApplication: {
        const QString name = lastPathComponent(expandingTildeInPath(action.value));
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return QStringLiteral("Launch ") + (dot > 0 ? name.left(dot) : name);
    }
    case ActionKind::shellCommand:
        return QStringLiteral("Run %1 command").arg(ActionExecutor::shellProgram().section(QLatin1Char('/'), -1));
    case ActionKind::toggleConfigurationWindow:
        return QStringLiteral("Show or hide Korvanta");
    case ActionKind::disableAllRules:
        return QStringLiteral("Disable every rule");
    case ActionKind::adjustVolume:
        return adjustmentSteps < 0 ? QStringLiteral("Volume down") : QStringLiteral("Volume up");
    }
    return {};
}

QString cueSymbol(ActionKind kind, int adjustmentSteps)
{
    switch (kind) {
    case ActionKind::unconfigured:
        return QStringLiteral("questionmark.circle");
    case ActionKind::keyboardShortcut:
        return QStringLiteral("keyboard");
    case ActionKind::middleClick:
        return QStringLiteral("computermouse.fill");
    case ActionKind::closeWindow:
        return QStringLiteral("xmark.rectangle");
    case ActionKind::openURL:
        return QStringLiteral("link");
    case ActionKind::openFileOrFolder:
        return QStringLiteral("folder");
    case ActionKind::launchApplication:
        return QStringLiteral("app.dashed");
    case ActionKind::shellCommand:
        return QStringLiteral("terminal");
    case ActionKind::toggleConfigurationWindow:
        return QStringLiteral("macwindow");
    case ActionKind::disableAllRules:
        return QStringLiteral("pause.circle.fill");
    case ActionKind::adjustVolume:
        return adjustmentSteps < 0 ? QStringLiteral("speaker.wave.1.fill") : QStringLiteral("speaker.wave.3.fill");
    }
    return {};
}

} // namespace

ActionCuePresenter::ActionCuePresenter(Scheduler& scheduler, const UserDefaults& defaults, Workspace& workspace,
                                       QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_defaults(defaults)
    , m_workspace(workspace)
    , m_fade(scheduler)
{
}

ActionCuePresenter::~ActionCuePresenter()
{
    m_dismissalTask.cancel();
    delete m_panel;
}

void ActionCuePresenter::show(const GestureAction& action, int adjustmentSteps, const std::optional<QString>& message)
{
    if (!ActionCueSettings::isEnabled(m_defaults))
        return;
    present(message.value_or(cueLabel(action, adjustmentSteps)), cueSymbol(action.kind, adjustmentSteps));
}

void ActionCuePresenter::preview()
{
    present(QStringLiteral("Copy"), QStringLiteral("keyboard"));
}

void ActionCuePresenter::present(const QString& label, const QString& systemImage)
{
    m_dismissalTask.cancel();
    if (!m_panel)
        m_panel = new ActionCuePanel;
    const bool wasVisible = m_panel->isVisible();
    const QUuid presentation = QUuid::createUuid();
    m_presentationID = presentation;

    const double backgroundAlpha =
        m_workspace.reduceTransparency() ? 1.0 : ActionCueSettings::backgroundOpacity(m_defaults);
    m_panel->setContent(new ActionCueView(label, systemImage), backgroundAlpha);
    place();

    // A cue that replaces one still on screen keeps the panel up instead of
    // flashing it, and a running fade-out must not take the new cue away.
    m_fade.stop();
    if (m_workspace.reduceMotion() || wasVisible) {
        m_panel->setWindowOpacity(1.0);
        m_panel->show();
        m_panel->raise();
    } else {
        m_panel->setWindowOpacity(0.0);
        m_panel->show();
        m_panel->raise();
        m_fade.start(m_panel, 1.0, fadeInDuration, nullptr);
    }
    flushWindowRequests();

    QPointer<ActionCuePresenter> presenter(this);
    m_dismissalTask = m_scheduler.schedule(ActionCueSettings::duration(m_defaults), [presenter, presentation] {
        if (presenter)
            presenter->dismiss(presentation);
    });
}

void ActionCuePresenter::place()
{
    const QSize size = m_panel->size();
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        m_panel->move(0, 0);
        return;
    }
    const QRect visible = screen->availableGeometry();
    QPoint origin;
    switch (ActionCueSettings::position(m_defaults)) {
    case ActionCuePosition::center:
        origin = QPoint(visible.x() + (visible.width() - size.width()) / 2,
                        visible.y() + (visible.height() - size.height()) / 2);
        break;
    case ActionCuePosition::bottomRight:
        origin = QPoint(visible.x() + visible.width() - size.width() - screenMargin,
                        visible.y() + visible.height() - size.height() - screenMargin);
        break;
    case ActionCuePosition::topRight:
        origin = QPoint(visible.x() + visible.width() - size.width() - screenMargin, visible.y() + screenMargin);
        break;
    }
    m_panel->move(origin);
}

void ActionCuePresenter::dismiss(const QUuid& presentation)
{
    if (!m_panel || m_presentationID != presentation)
        return;
    if (m_workspace.reduceMotion()) {
        finishDismissal();
        return;
    }
    QPointer<ActionCuePresenter> presenter(this);
    m_fade.start(m_panel, 0.0, fadeOutDuration, [this, presenter, presentation] {
        m_scheduler.schedule(0.0, [presenter, presentation] {
            if (presenter && presenter->m_presentationID == presentation)
                presenter->finishDismissal();
        });
    });
}

void ActionCuePresenter::finishDismissal()
{
    if (m_panel) {
        m_panel->hide();
        flushWindowRequests();
    }
    m_presentationID.reset();
    m_dismissalTask = ScheduledTask();
}

} // namespace korvanta
