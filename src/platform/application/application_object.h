#pragma once

class QWidget;

namespace korvanta {

// How the program presents itself on the desktop. A regular application's
// configuration window is managed like any other, in the taskbar and the
// window switcher; an accessory application lives in the tray alone.
enum class ActivationPolicy { regular, accessory };

// The application object: its presentation and the activation of its
// windows. The events it reports (launching, a window closing or becoming
// key, the application becoming active, a re-open) reach the application
// controller as calls. Main thread.
class ApplicationObject {
public:
    virtual ~ApplicationObject() = default;

    virtual ActivationPolicy activationPolicy() const = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;

    // Shows the window, raises it, makes it the key window and asks the
    // window manager to activate it, ignoring other applications.
    virtual void activate(QWidget& window) = 0;

    // The application is active and `window` is its key window.
    virtual bool isActive(const QWidget& window) const = 0;

    // Ends the event loop; the process then exits.
    virtual void terminate() = 0;
};

} // namespace korvanta
