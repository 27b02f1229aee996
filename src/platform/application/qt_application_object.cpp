#include "platform/application/qt_application_object.h"

#include "platform/x11/shared_x_connection.h"
#include "platform/x11/x_connection.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>

namespace korvanta {

namespace {

constexpr std::chrono::milliseconds atomTimeout{500};

// What a client message to the window manager looks like (EWMH).
void sendToWindowManager(XConnection& x, xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
                         std::uint32_t d2, std::uint32_t d3)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    message.data.data32[2] = d2;
    message.data.data32[3] = d3;
    xcb_send_event(x.get(), 0, x.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x.get());
}

} // namespace

QtApplicationObject::QtApplicationObject(SharedXConnection& connection)
    : m_connection(connection)
{
}

bool QtApplicationObject::onX11() const
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void QtApplicationObject::setActivationPolicy(ActivationPolicy policy)
{
    m_policy = policy;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            applySkipTaskbar(*window);
    }
}

void QtApplicationObject::activate(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    applySkipTaskbar(window);
    requestActivation(window);
}

bool QtApplicationObject::isActive(const QWidget& window) const
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    // A sheet or an alert over the window takes its keys: the window is
    // still the key one while a modal dialog of its own is active.
    for (const QWidget* active = QApplication::activeWindow(); active;) {
        if (active == &window)
            return true;
        const QWidget* owner = active->parentWidget();
        if (!owner || !active->isModal())
            return false;
        active = owner->window();
    }
    return false;
}

void QtApplicationObject::terminate()
{
    QCoreApplication::quit();
}

void QtApplicationObject::requestActivation(const QWidget& window)
{
    if (!onX11())
        return;
    XConnection* x = m_connection.get();
    if (!x)
        return;
    const auto active = x->atom("_NET_ACTIVE_WINDOW", XConnection::deadlineAfter(atomTimeout));
    if (!active)
        return;
    constexpr std::uint32_t fromPager = 2;
    sendToWindowManager(*x, xcb_window_t(window.winId()), *active, fromPager, XCB_CURRENT_TIME, XCB_NONE, 0);
}

void QtApplicationObject::applySkipTaskbar(const QWidget& window)
{
    if (!onX11() || !window.isVisible())
        return;
    XConnection* x = m_connection.get();
    if (!x)
        return;
    const auto deadline = XConnection::deadlineAfter(atomTimeout);
    const auto state = x->atom("_NET_WM_STATE", deadline);
    const auto skipTaskbar = x->atom("_NET_WM_STATE_SKIP_TASKBAR", deadline);
    const auto skipPager = x->atom("_NET_WM_STATE_SKIP_PAGER", deadline);
    if (!state || !skipTaskbar || !skipPager)
        return;
    constexpr std::uint32_t remove = 0;
    constexpr std::uint32_t add = 1;
    constexpr std::uint32_t fromApplication = 1;
    sendToWindowManager(*x, xcb_window_t(window.winId()), *state,
                        m_policy == ActivationPolicy::accessory ? add : remove, *skipTaskbar, *skipPager,
                        fromApplication);
}

} // namespace korvanta
