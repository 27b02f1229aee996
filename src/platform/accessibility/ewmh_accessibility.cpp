#include "platform/accessibility/ewmh_accessibility.h"

#include "platform/x11/shared_x_connection.h"
#include "platform/x11/x_connection.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace korvanta {

namespace {

using Kind = AccessibilityElementKind;
using Cardinals = std::vector<std::uint32_t>;

constexpr std::uint32_t sourcePager = 2; // EWMH source indication of a tool acting for the user
constexpr std::uint32_t gravityNorthWest = 1;

AccessibilityError fromConnectionError(XConnectionError error)
{
    switch (error) {
    case XConnectionError::timeout:
        return AccessibilityError::timeout;
    case XConnectionError::requestFailed:
        return AccessibilityError::invalidElement;
    case XConnectionError::connectionLost:
        return AccessibilityError::cannotComplete;
    }
    return AccessibilityError::cannotComplete;
}

bool contains(const Cardinals& values, std::uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool processExists(ProcessId processId)
{
    return processId > 0 && (::kill(processId, 0) == 0 || errno == EPERM);
}

} // namespace

bool Accessibility::isOwnProcess(ProcessId processId)
{
    return processId == ::getpid();
}

// One request: every reply it waits for shares one deadline, and the first
// failure is kept as the request's error.
class EwmhAccessibility::Query {
public:
    Query(EwmhAccessibility& owner, XConnection& connection, XConnection::Deadline deadline)
        : m_owner(owner)
        , m_x(connection)
        , m_deadline(deadline)
    {
    }

    std::optional<AccessibilityError> error;

    XConnection& x() { return m_x; }

    std::optional<xcb_atom_t> atom(std::string_view name)
    {
        if (auto found = m_x.atom(name, m_deadline))
            return found;
        fail(m_x.isBroken() ? AccessibilityError::cannotComplete : AccessibilityError::timeout);
        return std::nullopt;
    }

    // A 32-bit property of one window, empty when it is not set; absent on
    // failure (a window that is gone fails with invalidElement).
    std::optional<Cardinals> property(xcb_window_t window, std::string_view name)
    {
        auto batch = propertyOfEach({window}, name, true);
        if (!batch)
            return std::nullopt;
        return std::move(batch->front());
    }

    // The same property of many windows, asked for all at once. A window
    // that went away in between reads as unset unless `strict`.
    std::optional<std::vector<Cardinals>> propertyOfEach(const std::vector<xcb_window_t>& windows,
                                                         std::string_view name, bool strict = false)
    {
        const auto property = atom(name);
        if (!property)
            return std::nullopt;
        std::vector<xcb_get_property_cookie_t> cookies;
        cookies.reserve(windows.size());
        for (xcb_window_t window : windows)
            cookies.push_back(xcb_get_property(m_x.get(), 0, window, *property, XCB_ATOM_ANY, 0, 4096));
        std::vector<Cardinals> values(windows.size());
        bool failed = false;
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            if (failed) {
                xcb_discard_reply(m_x.get(), cookies[i].sequence);
                continue;
            }
            XConnectionError why{};
            auto reply = m_x.reply<xcb_get_property_reply_t>(cookies[i], m_deadline, &why);
            if (!reply) {
                if (why == XConnectionError::requestFailed && !strict)
                    continue;
                fail(fromConnectionError(why));
                failed = true;
                continue;
            }
            if (reply->format != 32)
                continue;
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            values[i].assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
        if (failed)
            return std::nullopt;
        return values;
    }

    std::optional<xcb_window_t> activeWindow()
    {
        auto active = property(m_x.root(), "_NET_ACTIVE_WINDOW");
        if (!active)
            return std::nullopt;
        return active->empty() ? XCB_NONE : active->front();
    }

    // The client windows of a process, bottom of the stack first.
    const std::vector<xcb_window_t>* windowsOf(ProcessId processId)
    {
        if (m_windowsOf && m_windowsProcess == processId)
            return &*m_windowsOf;
        auto stacking = property(m_x.root(), "_NET_CLIENT_LIST_STACKING");
        if (!stacking)
            return nullptr;
        auto pids = propertyOfEach(*stacking, "_NET_WM_PID");
        if (!pids)
            return nullptr;
        std::vector<xcb_window_t> windows;
        for (std::size_t i = 0; i < stacking->size(); ++i) {
            if (!(*pids)[i].empty() && static_cast<ProcessId>((*pids)[i].front()) == processId)
                windows.push_back((*stacking)[i]);
        }
        m_windowsOf = std::move(windows);
        m_windowsProcess = processId;
        return &*m_windowsOf;
    }

    std::optional<bool> hasState(xcb_window_t window, std::string_view state)
    {
        auto states = property(window, "_NET_WM_STATE");
        auto wanted = atom(state);
        if (!states || !wanted)
            return std::nullopt;
        return contains(*states, *wanted);
    }

    // A dialog: modal, of the dialog type, or transient for another window
    // without a type of its own (which EWMH reads as a dialog).
    std::optional<bool> isDialog(xcb_window_t window)
    {
        auto modal = hasState(window, "_NET_WM_STATE_MODAL");
        auto types = property(window, "_NET_WM_WINDOW_TYPE");
        auto transientFor = property(window, "WM_TRANSIENT_FOR");
        auto dialogType = atom("_NET_WM_WINDOW_TYPE_DIALOG");
        if (!modal || !types || !transientFor || !dialogType)
            return std::nullopt;
        return *modal || contains(*types, *dialogType) || (types->empty() && !transientFor->empty());
    }

    // The window the application has focus in: the active window when it is
    // one of its own, else its topmost window that is not minimised. A window
    // manager may set a window's hidden state before it moves the activation
    // away, so a minimised active window is passed over as well.
    std::optional<xcb_window_t> focusedWindow(ProcessId processId)
    {
        const auto* windows = windowsOf(processId);
        const auto active = activeWindow();
        if (!windows || !active)
            return std::nullopt;
        if (std::find(windows->begin(), windows->end(), *active) != windows->end()) {
            auto hidden = hasState(*active, "_NET_WM_STATE_HIDDEN");
            if (!hidden)
                return std::nullopt;
            if (!*hidden)
                return *active;
        }
        for (auto it = windows->rbegin(); it != windows->rend(); ++it) {
            auto hidden = hasState(*it, "_NET_WM_STATE_HIDDEN");
            if (!hidden)
                return std::nullopt;
            if (!*hidden)
                return *it;
        }
        return XCB_NONE;
    }

    // The application's topmost window that is neither a dialog nor minimised.
    std::optional<xcb_window_t> mainWindow(ProcessId processId)
    {
        const auto* windows = windowsOf(processId);
        if (!windows)
            return std::nullopt;
        for (auto it = windows->rbegin(); it != windows->rend(); ++it) {
            auto hidden = hasState(*it, "_NET_WM_STATE_HIDDEN");
            auto dialog = isDialog(*it);
            if (!hidden || !dialog)
                return std::nullopt;
            if (!*hidden && !*dialog)
                return *it;
        }
        return XCB_NONE;
    }

    // Whether the application still handles its events: it must echo a
    // _NET_WM_PING before the deadline. A client that does not take part in
    // the ping protocol cannot be asked and counts as answering.
    bool answers(ProcessId processId, xcb_window_t preferred)
    {
        const auto* windows = windowsOf(processId);
        if (!windows)
            return false;
        xcb_window_t target = preferred;
        if (std::find(windows->begin(), windows->end(), target) == windows->end())
            target = windows->empty() ? XCB_NONE : windows->back();
        if (target == XCB_NONE)
            return true;
        auto protocols = property(target, "WM_PROTOCOLS");
        const auto wmProtocols = atom("WM_PROTOCOLS");
        const auto ping = atom("_NET_WM_PING");
        if (!protocols || !wmProtocols || !ping)
            return false;
        if (!contains(*protocols, *ping))
            return true;

        const std::uint32_t serial = ++m_owner.m_pingSerial;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = *wmProtocols;
        message.data.data32[0] = *ping;
        message.data.data32[1] = serial;
        message.data.data32[2] = target;
        xcb_send_event(m_x.get(), 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        const bool echoed = m_x.waitForEvent(m_deadline, [&](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                return false;
            const auto& reply = reinterpret_cast<const xcb_client_message_event_t&>(event);
            return reply.type == *wmProtocols && reply.data.data32[0] == *ping && reply.data.data32[1] == serial;
        });
        if (!echoed)
            fail(m_x.isBroken() ? AccessibilityError::cannotComplete : AccessibilityError::timeout);
        return echoed;
    }

    // The window's frame on the screen: the client's position and size with
    // the decorations the window manager reports around it.
    std::optional<WindowRect> outerFrame(xcb_window_t window)
    {
        auto geometryCookie = xcb_get_geometry(m_x.get(), window);
        auto positionCookie = xcb_translate_coordinates(m_x.get(), window, m_x.root(), 0, 0);
        XConnectionError why{};
        auto geometry = m_x.reply<xcb_get_geometry_reply_t>(geometryCookie, m_deadline, &why);
        if (!geometry) {
            xcb_discard_reply(m_x.get(), positionCookie.sequence);
            fail(fromConnectionError(why));
            return std::nullopt;
        }
        auto position = m_x.reply<xcb_translate_coordinates_reply_t>(positionCookie, m_deadline, &why);
        if (!position) {
            fail(fromConnectionError(why));
            return std::nullopt;
        }
        auto extents = frameExtents(window);
        if (!extents)
            return std::nullopt;
        return WindowRect{position->dst_x - int((*extents)[0]), position->dst_y - int((*extents)[2]),
                          geometry->width + int((*extents)[0] + (*extents)[1]),
                          geometry->height + int((*extents)[2] + (*extents)[3])};
    }

    // Left, right, top and bottom; zero where the window manager draws none.
    std::optional<Cardinals> frameExtents(xcb_window_t window)
    {
        auto extents = property(window, "_NET_FRAME_EXTENTS");
        if (!extents)
            return std::nullopt;
        extents->resize(4, 0);
        return extents;
    }

    std::optional<WindowRect> workArea()
    {
        auto desktop = property(m_x.root(), "_NET_CURRENT_DESKTOP");
        auto areas = property(m_x.root(), "_NET_WORKAREA");
        if (!desktop || !areas)
            return std::nullopt;
        const std::size_t index = desktop->empty() ? 0 : desktop->front();
        if (areas->size() >= 4 * (index + 1)) {
            const std::uint32_t* area = areas->data() + 4 * index;
            return WindowRect{int(area[0]), int(area[1]), int(area[2]), int(area[3])};
        }
        return WindowRect{0, 0, m_x.screen().width_in_pixels, m_x.screen().height_in_pixels};
    }

    bool sendToRoot(xcb_window_t window, std::string_view type, std::array<std::uint32_t, 5> data)
    {
        auto messageType = atom(type);
        if (!messageType)
            return false;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = *messageType;
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(m_x.get(), 0, m_x.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        return true;
    }

    // Asks the window manager to put the window's frame at `frame`: the
    // position is the frame's outer corner, the size the client's own.
    bool place(xcb_window_t window, const WindowRect& frame)
    {
        auto extents = frameExtents(window);
        auto vertical = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        auto horizontal = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        if (!extents || !vertical || !horizontal)
            return false;
        constexpr std::uint32_t removeState = 0;
        if (!sendToRoot(window, "_NET_WM_STATE", {removeState, *vertical, *horizontal, sourcePager, 0}))
            return false;
        const int width = std::max(1, frame.width - int((*extents)[0] + (*extents)[1]));
        const int height = std::max(1, frame.height - int((*extents)[2] + (*extents)[3]));
        constexpr std::uint32_t allFields = 0xF << 8;
        return sendToRoot(window, "_NET_MOVERESIZE_WINDOW",
                          {gravityNorthWest | allFields | (sourcePager << 12), std::uint32_t(frame.x),
                           std::uint32_t(frame.y), std::uint32_t(width), std::uint32_t(height)});
    }

    // Waits until the server has handled what was sent.
    bool flush()
    {
        if (auto why = m_x.roundTrip(m_deadline)) {
            fail(fromConnectionError(*why));
            return false;
        }
        return true;
    }

    void fail(AccessibilityError why)
    {
        if (!error)
            error = why;
    }

private:
    EwmhAccessibility& m_owner;
    XConnection& m_x;
    XConnection::Deadline m_deadline;
    std::optional<std::vector<xcb_window_t>> m_windowsOf;
    ProcessId m_windowsProcess = 0;
};

EwmhAccessibility::EwmhAccessibility(SharedXConnection& connection)
    : m_shared(connection)
{
}

EwmhAccessibility::~EwmhAccessibility() = default;

XConnection* EwmhAccessibility::connection()
{
    XConnection* x = m_shared.get();
    if (!x)
        return nullptr;
    if (m_selectedGeneration == m_shared.generation()) {
        // Only the pings' echoes matter; what else arrived since is stale.
        x->drainEvents([](const xcb_generic_event_t&) {});
        return x;
    }
    // Clients echo pings to the root window for the window manager; seeing
    // the root's substructure lets us receive our own echoes too.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x->get(), x->root(), XCB_CW_EVENT_MASK, &mask);
    m_selectedGeneration = m_shared.generation();
    return x;
}

bool EwmhAccessibility::isTrusted()
{
    XConnection* x = connection();
    if (!x)
        return false;
    constexpr std::string_view name = "XTEST";
    auto extension = x->reply<xcb_query_extension_reply_t>(xcb_query_extension(x->get(), name.size(), name.data()),
                                                           XConnection::deadlineAfter(desktopTimeout));
    return extension && extension->present;
}

std::optional<ProcessId> EwmhAccessibility::frontmostApplication()
{
    XConnection* x = connection();
    if (!x)
        return std::nullopt;
    Query query(*this, *x, XConnection::deadlineAfter(desktopTimeout));
    const auto active = query.activeWindow();
    if (!active || *active == XCB_NONE)
        return std::nullopt;
    auto pid = query.property(*active, "_NET_WM_PID");
    if (!pid || pid->empty() || pid->front() == 0)
        return std::nullopt;
    return static_cast<ProcessId>(pid->front());
}

AccessibilityElement EwmhAccessibility::applicationElement(ProcessId processId)
{
    return AccessibilityElement{Kind::application, processId};
}

bool EwmhAccessibility::setMessagingTimeout(AccessibilityElement& element, double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return false;
    element.messagingTimeout = seconds;
    return true;
}

AttributeResult EwmhAccessibility::attribute(const AccessibilityElement& element, std::string_view name)
{
    using Result = AttributeResult;
    XConnection* x = connection();
    if (!x)
        return Result::failure(AccessibilityError::cannotComplete);
    if (!processExists(element.processId))
        return Result::failure(AccessibilityError::invalidElement);
    const auto timeout = std::chrono::duration_cast<XConnection::Clock::duration>(
        std::chrono::duration<double>(element.messagingTimeout));
    Query query(*this, *x, XConnection::Clock::now() + timeout);
    auto failed = [&] { return Result::failure(query.error.value_or(AccessibilityError::cannotComplete)); };
    auto child = [&](Kind kind, std::uint32_t window = 0, int index = -1) {
        return AccessibilityElement{kind, element.processId, window, index, element.messagingTimeout};
    };
    auto windowElement = [&](std::optional<xcb_window_t> window) {
        if (!window)
            return failed();
        if (*window == XCB_NONE)
            return Result::failure(AccessibilityError::noValue);
        return Result::of(child(Kind::window, *window));
    };

    const auto* windows = query.windowsOf(element.processId);
    if (!windows)
        return failed();
    if ((element.kind == Kind::window || element.kind == Kind::closeButton)
        && std::find(windows->begin(), windows->end(), element.window) == windows->end())
        return Result::failure(AccessibilityError::invalidElement);
    if (!query.answers(element.processId, element.window))
        return failed();

    switch (element.kind) {
    case Kind::application:
        if (name == "AXRole")
            return Result::of(QStringLiteral("AXApplication"));
        if (name == "AXFocusedWindow")
            return windowElement(query.focusedWindow(element.processId));
        if (name == "AXMainWindow")
            return windowElement(query.mainWindow(element.processId));
        if (name == "AXChildren" || name == "AXWindows") {
            std::vector<AccessibilityElement> children;
            for (auto it = windows->rbegin(); it != windows->rend(); ++it)
                children.push_back(child(Kind::window, *it));
            return Result::of(std::move(children));
        }
        if (name == "AXMenuBar")
            return Result::of(child(Kind::menuBar));
        if (name == "AXIdentifier")
            return Result::failure(AccessibilityError::noValue);
        break;
    case Kind::window:
        if (name == "AXRole") {
            auto dialog = query.isDialog(element.window);
            if (!dialog)
                return failed();
            return Result::of(*dialog ? QStringLiteral("AXSheet") : QStringLiteral("AXWindow"));
        }
        if (name == "AXMinimized") {
            auto hidden = query.hasState(element.window, "_NET_WM_STATE_HIDDEN");
            if (!hidden)
                return failed();
            return Result::of(*hidden);
        }
        if (name == "AXChildren") {
            // The dialogs that belong to the window, then its close button.
            auto transientFor = query.propertyOfEach(*windows, "WM_TRANSIENT_FOR");
            if (!transientFor)
                return failed();
            std::vector<AccessibilityElement> children;
            for (std::size_t i = 0; i < windows->size(); ++i) {
                if (!(*transientFor)[i].empty() && (*transientFor)[i].front() == element.window)
                    children.push_back(child(Kind::window, (*windows)[i]));
            }
            children.push_back(child(Kind::closeButton, element.window));
            return Result::of(std::move(children));
        }
        if (name == "AXCloseButton")
            return Result::of(child(Kind::closeButton, element.window));
        if (name == "AXIdentifier")
            return Result::failure(AccessibilityError::noValue);
        break;
    case Kind::closeButton:
        if (name == "AXRole")
            return Result::of(QStringLiteral("AXButton"));
        if (name == "AXEnabled") {
            // A window manager that lists no allowed actions restricts none.
            auto allowed = query.property(element.window, "_NET_WM_ALLOWED_ACTIONS");
            auto close = query.atom("_NET_WM_ACTION_CLOSE");
            if (!allowed || !close)
                return failed();
            return Result::of(allowed->empty() || contains(*allowed, *close));
        }
        if (name == "AXIdentifier")
            return Result::failure(AccessibilityError::noValue);
        break;
    case Kind::menuBar:
        if (name == "AXRole")
            return Result::of(QStringLiteral("AXMenuBar"));
        if (name == "AXChildren")
            return Result::of(std::vector<AccessibilityElement>{child(Kind::menu, 0, 0)});
        if (name == "AXIdentifier")
            return Result::failure(AccessibilityError::noValue);
        break;
    case Kind::menu:
        if (name == "AXRole")
            return Result::of(QStringLiteral("AXMenu"));
        if (name == "AXChildren") {
            std::vector<AccessibilityElement> items;
            for (int i = 0; i < int(WindowTilingLayout::menuIdentifiers.size()); ++i)
                items.push_back(child(Kind::menuItem, 0, i));
            return Result::of(std::move(items));
        }
        if (name == "AXIdentifier")
            return Result::failure(AccessibilityError::noValue);
        break;
    case Kind::menuItem: {
        if (element.index < 0 || element.index >= int(WindowTilingLayout::menuIdentifiers.size()))
            return Result::failure(AccessibilityError::invalidElement);
        if (name == "AXRole")
            return Result::of(QStringLiteral("AXMenuItem"));
        if (name == "AXIdentifier")
            return Result::of(QString::fromLatin1(WindowTilingLayout::menuIdentifiers[element.index].data(),
                                                  WindowTilingLayout::menuIdentifiers[element.index].size()));
        if (name == "AXEnabled") {
            // A command needs a window to act on; "previous size" one that
            // was tiled before.
            auto focused = query.focusedWindow(element.processId);
            if (!focused)
                return failed();
            if (element.index == WindowTilingLayout::previousSizeItem)
                return Result::of(*focused != XCB_NONE && m_placements.count(*focused) > 0);
            return Result::of(*focused != XCB_NONE);
        }
        break;
    }
    }
    return Result::failure(AccessibilityError::attributeUnsupported);
}

std::optional<AccessibilityError> EwmhAccessibility::performAction(const AccessibilityElement& element,
                                                                   std::string_view action)
{
    if (action != "AXPress" || (element.kind != Kind::closeButton && element.kind != Kind::menuItem))
        return AccessibilityError::actionUnsupported;
    XConnection* x = connection();
    if (!x)
        return AccessibilityError::cannotComplete;
    if (!processExists(element.processId))
        return AccessibilityError::invalidElement;
    const auto timeout = std::chrono::duration_cast<XConnection::Clock::duration>(
        std::chrono::duration<double>(element.messagingTimeout));
    Query query(*this, *x, XConnection::Clock::now() + timeout);
    auto failed = [&] { return query.error.value_or(AccessibilityError::cannotComplete); };

    const auto* windows = query.windowsOf(element.processId);
    if (!windows)
        return failed();
    if (!query.answers(element.processId, element.window))
        return failed();

    if (element.kind == Kind::closeButton) {
        if (std::find(windows->begin(), windows->end(), element.window) == windows->end())
            return AccessibilityError::invalidElement;
        // The window manager asks the client to close, as its own close
        // button would; the client may still refuse.
        if (!query.sendToRoot(element.window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, sourcePager, 0, 0, 0})
            || !query.flush())
            return failed();
        return std::nullopt;
    }
    return tile(query, element);
}

std::optional<AccessibilityError> EwmhAccessibility::tile(Query& query, const AccessibilityElement& item)
{
    auto failed = [&] { return query.error.value_or(AccessibilityError::cannotComplete); };
    if (item.index < 0 || item.index >= int(WindowTilingLayout::menuIdentifiers.size()))
        return AccessibilityError::invalidElement;
    auto focused = query.focusedWindow(item.processId);
    if (!focused)
        return failed();
    if (*focused == XCB_NONE)
        return AccessibilityError::cannotComplete;

    if (item.index == WindowTilingLayout::previousSizeItem) {
        auto placement = m_placements.find(*focused);
        if (placement == m_placements.end())
            return AccessibilityError::cannotComplete;
        if (!query.place(*focused, placement->second.before) || !query.flush())
            return failed();
        m_placements.erase(placement);
        return std::nullopt;
    }

    auto area = query.workArea();
    auto focusedFrame = query.outerFrame(*focused);
    if (!area || !focusedFrame)
        return failed();
    const auto frames = WindowTilingLayout::frames(item.index, *area, *focusedFrame);

    // The focused window takes the first pane; the application's next windows
    // from the top of the stack take the others.
    std::vector<xcb_window_t> targets{*focused};
    const auto* windows = query.windowsOf(item.processId);
    for (auto it = windows->rbegin(); it != windows->rend() && targets.size() < frames.size(); ++it) {
        if (*it == *focused)
            continue;
        auto hidden = query.hasState(*it, "_NET_WM_STATE_HIDDEN");
        auto dialog = query.isDialog(*it);
        if (!hidden || !dialog)
            return failed();
        if (!*hidden && !*dialog)
            targets.push_back(*it);
    }

    for (std::size_t i = 0; i < targets.size(); ++i) {
        auto current = i == 0 ? focusedFrame : query.outerFrame(targets[i]);
        if (!current || !query.place(targets[i], frames[i]))
            return failed();
        // A window still where the last tiling put it keeps the frame it had
        // before; one the user moved since remembers where it is now.
        auto placement = m_placements.find(targets[i]);
        if (placement == m_placements.end())
            m_placements.emplace(targets[i], Placement{*current, frames[i]});
        else {
            if (placement->second.placed != *current)
                placement->second.before = *current;
            placement->second.placed = frames[i];
        }
    }
    if (!query.flush())
        return failed();
    return std::nullopt;
}

} // namespace korvanta
