#pragma once

#include "platform/accessibility/accessibility.h"
#include "platform/accessibility/window_tiling_layout.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

namespace korvanta {

class SharedXConnection;
class XConnection;

// Accessibility over the desktop's X server and its EWMH window manager.
// Windows belong to the application that their _NET_WM_PID names. A request
// to an element first pings a window of its application (_NET_WM_PING, where
// the client takes part), so a hung application makes requests time out as
// it would on macOS rather than being answered by the X server on its behalf.
//
// What each element answers:
//   application  AXRole "AXApplication"; AXFocusedWindow (the active window
//                when it is the application's, else its topmost one that is
//                not minimised); AXMainWindow (its topmost window that is
//                neither a dialog nor minimised); AXChildren and AXWindows
//                (its windows, topmost first); AXMenuBar
//   window       AXRole "AXWindow", or "AXSheet" for a dialog (modal, of the
//                dialog type, or an untyped transient); AXMinimized
//                (_NET_WM_STATE_HIDDEN); AXChildren (its dialogs, then its
//                close button); AXCloseButton
//   closeButton  AXRole "AXButton"; AXEnabled (closing is allowed, or the
//                window manager restricts nothing); action AXPress
//                (_NET_CLOSE_WINDOW)
//   menuBar      AXRole "AXMenuBar"; AXChildren (the Window menu)
//   menu         AXRole "AXMenu"; AXChildren (the fifteen tiling items)
//   menuItem     AXRole "AXMenuItem"; AXIdentifier; AXEnabled (the
//                application has a window to tile; for "previous size", one
//                that was tiled); action AXPress
// Every element answers AXIdentifier, with no value but on menu items.
//
// The Window menu's tiling commands move and resize through the window
// manager (_NET_MOVERESIZE_WINDOW) within the work area; the frame each
// window had before its first tiling is kept in memory for "previous size".
class EwmhAccessibility final : public Accessibility {
public:
    explicit EwmhAccessibility(SharedXConnection& connection);
    ~EwmhAccessibility() override;
    EwmhAccessibility(const EwmhAccessibility&) = delete;
    EwmhAccessibility& operator=(const EwmhAccessibility&) = delete;

    bool isTrusted() override;
    std::optional<ProcessId> frontmostApplication() override;
    AccessibilityElement applicationElement(ProcessId processId) override;
    bool setMessagingTimeout(AccessibilityElement& element, double seconds) override;
    AttributeResult attribute(const AccessibilityElement& element, std::string_view name) override;
    std::optional<AccessibilityError> performAction(const AccessibilityElement& element,
                                                    std::string_view action) override;

    // The limit of the requests that concern the desktop rather than one
    // application (the trust check, the active window).
    static constexpr std::chrono::milliseconds desktopTimeout{1000};

private:
    class Query;
    friend class Query;

    XConnection* connection();
    std::optional<AccessibilityError> tile(Query& query, const AccessibilityElement& item);

    SharedXConnection& m_shared;
    // The connection whose root substructure we watch; 0 for none yet.
    std::uint64_t m_selectedGeneration = 0;
    std::uint32_t m_pingSerial = 0x4b6f7200;
    struct Placement {
        WindowRect before; // the frame before the first tiling
        WindowRect placed; // where the last tiling put it
    };
    std::map<xcb_window_t, Placement> m_placements;
};

} // namespace korvanta
