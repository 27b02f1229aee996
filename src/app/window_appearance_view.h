#pragma once

#include "app/app_appearance.h"

#include <QPointer>
#include <QWidget>

namespace korvanta {

// An empty widget placed behind the configuration window's content that
// gives the window it sits in the user's appearance. It touches that window
// only: other windows and the menus keep the desktop's look. The window is
// the top-level widget once it exists on screen (from its first showing).
// Main thread.
class WindowAppearanceView final : public QWidget {
    Q_OBJECT

public:
    explicit WindowAppearanceView(QWidget* parent = nullptr);

    AppAppearance appearancePreference() const { return m_appearancePreference; }
    // Only records the preference; applyAppearance() carries it out.
    void setAppearancePreference(AppAppearance appearance) { m_appearancePreference = appearance; }

    // Gives the window the preferred appearance, unless the window's own
    // appearance already has its name; `system` takes the window's own away.
    // Nothing without a window.
    void applyAppearance();

protected:
    bool event(QEvent* event) override;

private:
    // The window the view sits in, or none.
    QWidget* hostWindow();
    // Called whenever the view may have entered or left a window.
    void noticeWindow();

    AppAppearance m_appearancePreference = AppAppearance::system;
    QPointer<QWidget> m_window;
};

} // namespace korvanta
