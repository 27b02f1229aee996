#include "app/configuration_window.h"

#include "actions/application_menu_registry.h"
#include "app/application_controller.h"
#include "app/menu_title.h"
#include "app/software_update_controller.h"
#include "app/window_appearance_bridge.h"
#include "model/common_mac_shortcut.h"
#include "model/window_tiling_menu_command.h"
#include "platform/accessibility/window_tiling_layout.h"
#include "platform/bundle/app_bundle.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <optional>

namespace korvanta {

namespace {

WindowRect toWindowRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Places the window's outer frame at `frame`; the window manager's
// decoration keeps the size it has.
void placeFrame(QMainWindow& window, const WindowRect& frame)
{
    const QSize decoration = window.frameGeometry().size() - window.geometry().size();
    window.move(frame.x, frame.y);
    window.resize(frame.width - decoration.width(), frame.height - decoration.height());
}

// The Window menu's tiling of the configuration window, with the frame it
// had before its first tiling for "Return to Previous Size".
class WindowTiler final : public QObject {
public:
    explicit WindowTiler(QMainWindow& window)
        : QObject(&window)
        , m_window(window)
    {
    }

    void tile(WindowTilingMenuCommand command)
    {
        if (command == WindowTilingMenuCommand::previousSize) {
            if (m_before)
                placeFrame(m_window, *m_before);
            m_before.reset();
            return;
        }
        const QScreen* screen = m_window.screen();
        if (!screen)
            return;
        const WindowRect current = toWindowRect(m_window.frameGeometry());
        const auto frames = WindowTilingLayout::frames(static_cast<int>(command),
                                                       toWindowRect(screen->availableGeometry()), current);
        if (frames.empty())
            return;
        if (!m_before)
            m_before = current;
        placeFrame(m_window, frames.front());
    }

    bool isTiled() const { return m_before.has_value(); }

private:
    QMainWindow& m_window;
    std::optional<WindowRect> m_before;
};

QString title(WindowTilingMenuCommand command)
{
    const auto& entry = windowTilingMenuCommandEntry(command);
    const auto name = CommonMacShortcut::actionTitle(entry.keyCode, entry.modifiers);
    return name ? QString::fromUtf8(name->data(), qsizetype(name->size())) : QString();
}

// The version with its build in brackets when the two differ.
QString versionText(const AppBundle& bundle)
{
    QString text = bundle.stringValue(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("Unknown"));
    if (const auto build = bundle.stringValue(QStringLiteral("CFBundleVersion")); build && *build != text)
        text += QStringLiteral(" (") + *build + QLatin1Char(')');
    return text;
}

void showAbout(QMainWindow& window, const QString& version)
{
    auto* about = new QMessageBox(&window);
    about->setObjectName(QStringLiteral("about"));
    about->setWindowTitle(QStringLiteral("About Korvanta"));
    about->setIconPixmap(QGuiApplication::windowIcon().pixmap(QSize(64, 64), window.devicePixelRatioF()));
    about->setTextFormat(Qt::PlainText);
    about->setText(QStringLiteral("Korvanta"));
    if (auto* name = about->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = name->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        name->setFont(bold);
    }
    about->setInformativeText(QStringLiteral("Version %1\n\nRuns your shortcuts, applications and commands from "
                                             "multi-finger touchpad gestures.")
                                  .arg(version));
    about->setStandardButtons(QMessageBox::Ok);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

} // namespace

std::unique_ptr<QMainWindow> makeConfigurationWindow(ApplicationController& controller,
                                                     SoftwareUpdateController& updates,
                                                     AppAppearanceSetting& appearance,
                                                     const AppBundle& bundle, QWidget* content)
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QString::fromLatin1(ApplicationController::windowTitle));
    window->setObjectName(QStringLiteral("main"));
    window->resize(900, 600);
    if (!content)
        content = new QWidget;
    WindowAppearanceBridge::attach(*content, appearance);
    window->setCentralWidget(content);

    QMenu* application = window->menuBar()->addMenu(menuTitle(QStringLiteral("Korvanta")));
    QAction* about = application->addAction(menuTitle(QStringLiteral("About Korvanta")));
    QObject::connect(about, &QAction::triggered, window.get(), [target = window.get(), version = versionText(bundle)] {
        showAbout(*target, version);
    });
    QAction* check = application->addAction(menuTitle(QStringLiteral("Check for Updates…")));
    check->setEnabled(updates.canCheckForUpdates());
    QObject::connect(&updates, &SoftwareUpdateController::canCheckForUpdatesChanged, check, &QAction::setEnabled);
    QObject::connect(check, &QAction::triggered, &updates, &SoftwareUpdateController::checkForUpdates);
    application->addSeparator();
    QAction* quit = application->addAction(menuTitle(QStringLiteral("Quit Korvanta")));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, &controller, &ApplicationController::quitApplication);

    auto* tiler = new WindowTiler(*window);
    QMenu* tiling = window->menuBar()->addMenu(menuTitle(QStringLiteral("Window")));
    for (const auto command : allWindowTilingMenuCommands) {
        QAction* item = tiling->addAction(menuTitle(title(command)));
        const std::string_view raw = rawValue(command);
        item->setObjectName(QString::fromLatin1(raw.data(), qsizetype(raw.size())));
        QObject::connect(item, &QAction::triggered, tiler, [tiler, command] { tiler->tile(command); });
    }
    // "Return to Previous Size" is offered once the window was tiled.
    QObject::connect(tiling, &QMenu::aboutToShow, tiler, [tiling, tiler] {
        const std::string_view raw = rawValue(WindowTilingMenuCommand::previousSize);
        for (QAction* item : tiling->actions()) {
            if (item->objectName() == QLatin1String(raw.data(), qsizetype(raw.size())))
                item->setEnabled(tiler->isTiled());
        }
    });

    ApplicationMenuRegistry::setMainWindow(window.get());
    return window;
}

} // namespace korvanta
