// A small X client for the accessibility tests: top-level windows of one
// process with the properties a toolkit would set, answering pings and
// closing a window when the window manager asks. Prints "ready" and its
// window ids once everything is mapped.
//
//   --windows N      N normal windows (default 1), the last one focused
//   --dialog         the last window is a dialog
//   --modal-child    a modal dialog transient for the first window
//   --minimize       the first window is minimised
//   --no-close       a window the window manager does not offer to close
//   --no-ping        the client does not take part in _NET_WM_PING

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_connection_t* c = nullptr;
xcb_screen_t* screen = nullptr;

xcb_atom_t atom(const char* name)
{
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

void setAtoms(xcb_window_t window, const char* property, std::vector<xcb_atom_t> values)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(property), XCB_ATOM_ATOM, 32, values.size(),
                        values.data());
}

void sendToRoot(xcb_window_t window, xcb_atom_t type, std::vector<std::uint32_t> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (std::size_t i = 0; i < data.size() && i < 5; ++i)
        message.data.data32[i] = data[i];
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

std::vector<std::uint32_t> cardinals(xcb_window_t window, const char* property)
{
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(property), XCB_ATOM_ANY, 0, 1024), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The window manager maps a client only once it has framed and placed it.
bool isViewable(xcb_window_t window)
{
    auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

xcb_atom_t wmProtocols, wmDeleteWindow, netWmPing;
std::vector<xcb_window_t> open;

void handle(xcb_generic_event_t* event)
{
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return;
    auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
    if (message->type != wmProtocols)
        return;
    if (message->data.data32[0] == netWmPing && message->window != screen->root) {
        message->window = screen->root;
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(message));
        xcb_flush(c);
    } else if (message->data.data32[0] == wmDeleteWindow) {
        xcb_destroy_window(c, message->window);
        std::erase(open, message->window);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        if (open.empty()) {
            xcb_disconnect(c);
            std::exit(0);
        }
    }
}

// Handles events until `done` holds or the time is up.
template <typename Done>
void runUntil(Done done, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    xcb_flush(c);
    while (!done() && Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            handle(event);
            std::free(event);
        }
        if (done())
            return;
        pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&descriptor, 1, 20);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int windowCount = 1;
    bool dialog = false, modalChild = false, minimize = false, noClose = false, noPing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--windows" && i + 1 < argc)
            windowCount = std::atoi(argv[++i]);
        else if (option == "--dialog")
            dialog = true;
        else if (option == "--modal-child")
            modalChild = true;
        else if (option == "--minimize")
            minimize = true;
        else if (option == "--no-close")
            noClose = true;
        else if (option == "--no-ping")
            noPing = true;
        else
            return 2;
    }

    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    wmProtocols = atom("WM_PROTOCOLS");
    wmDeleteWindow = atom("WM_DELETE_WINDOW");
    netWmPing = atom("_NET_WM_PING");
    const std::uint32_t pid = ::getpid();

    auto create = [&](int index, xcb_window_t transientFor) {
        const xcb_window_t window = xcb_generate_id(c);
        const std::uint32_t values[] = {screen->white_pixel,
                                        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 60 + 40 * index, 80 + 30 * index, 400, 300,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        const std::string title = "korvanta accessibility test " + std::to_string(index);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.size(),
                            title.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        std::vector<xcb_atom_t> protocols{wmDeleteWindow};
        if (!noPing)
            protocols.push_back(netWmPing);
        setAtoms(window, "WM_PROTOCOLS", protocols);
        if (noClose) {
            // Openbox ignores Motif hints that take closing away; the one
            // window it lets only be moved is a splash screen.
            setAtoms(window, "_NET_WM_WINDOW_TYPE", {atom("_NET_WM_WINDOW_TYPE_SPLASH")});
        }
        if (transientFor != XCB_NONE) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                                &transientFor);
            setAtoms(window, "_NET_WM_WINDOW_TYPE", {atom("_NET_WM_WINDOW_TYPE_DIALOG")});
            setAtoms(window, "_NET_WM_STATE", {atom("_NET_WM_STATE_MODAL")});
        }
        return window;
    };

    std::vector<xcb_window_t> windows;
    for (int i = 0; i < windowCount; ++i)
        windows.push_back(create(i, XCB_NONE));
    if (dialog)
        setAtoms(windows.back(), "_NET_WM_WINDOW_TYPE", {atom("_NET_WM_WINDOW_TYPE_DIALOG")});
    if (modalChild)
        windows.push_back(create(windowCount, windows.front()));

    const xcb_atom_t activeWindow = atom("_NET_ACTIVE_WINDOW");
    const std::uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &rootMask);
    for (xcb_window_t window : windows) {
        xcb_map_window(c, window);
        // Each window is managed and active before the next one maps, so the
        // stacking order is the order of creation.
        sendToRoot(window, activeWindow, {2, XCB_CURRENT_TIME, XCB_NONE});
        // Managed (listed, framed and shown in its place) and, unless it is a
        // splash screen, which is never focused, active.
        runUntil([&] {
            const auto listed = cardinals(screen->root, "_NET_CLIENT_LIST_STACKING");
            if (std::find(listed.begin(), listed.end(), window) == listed.end())
                return false;
            if (!isViewable(window) || cardinals(window, "_NET_FRAME_EXTENTS").size() != 4)
                return false;
            const auto active = cardinals(screen->root, "_NET_ACTIVE_WINDOW");
            return noClose || (!active.empty() && active.front() == window);
        }, std::chrono::seconds(3));
        open.push_back(window);
    }
    if (minimize) {
        constexpr std::uint32_t iconicState = 3;
        sendToRoot(windows.front(), atom("WM_CHANGE_STATE"), {iconicState});
        const xcb_atom_t hidden = atom("_NET_WM_STATE_HIDDEN");
        runUntil([&] {
            const auto states = cardinals(windows.front(), "_NET_WM_STATE");
            return std::find(states.begin(), states.end(), hidden) != states.end();
        }, std::chrono::seconds(3));
    }

    std::printf("ready");
    for (xcb_window_t window : windows)
        std::printf(" %u", window);
    std::printf("\n");
    std::fflush(stdout);

    runUntil([] { return false; }, std::chrono::hours(1));
    return 0;
}
