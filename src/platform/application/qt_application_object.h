#pragma once

#include "platform/application/application_object.h"

namespace korvanta {

class SharedXConnection;

// The application object over QApplication on an X11 desktop. A plain
// activateWindow() is refused by the window managers' focus-stealing
// prevention, so activation also asks the window manager through
// _NET_ACTIVE_WINDOW as a pager would (source indication 2). An accessory
// application's windows, where one is still shown, are kept out of the
// taskbar and the window switcher (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER).
class QtApplicationObject final : public ApplicationObject {
public:
    explicit QtApplicationObject(SharedXConnection& connection);

    ActivationPolicy activationPolicy() const override { return m_policy; }
    void setActivationPolicy(ActivationPolicy policy) override;
    void activate(QWidget& window) override;
    bool isActive(const QWidget& window) const override;
    void terminate() override;

private:
    bool onX11() const;
    void requestActivation(const QWidget& window);
    void applySkipTaskbar(const QWidget& window);

    SharedXConnection& m_connection;
    ActivationPolicy m_policy = ActivationPolicy::accessory;
};

} // namespace korvanta
