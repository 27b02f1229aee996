#pragma once

#include "app/app_appearance.h"

class QWidget;

namespace korvanta {

class AppAppearanceSetting;
class WindowAppearanceView;

// Carries the appearance setting to the view in the configuration window.
// A bridge is built from the current setting; the view it makes stays, and
// each later bridge updates that view. Main thread.
struct WindowAppearanceBridge {
    AppAppearance appearance = AppAppearance::system;

    // A new view in `parent` that prefers the bridge's appearance, applied at
    // once only when that is not `system`, the view's initial preference.
    WindowAppearanceView* makeView(QWidget* parent) const;

    // Gives the view the bridge's appearance, applied only when it changes
    // the view's preference.
    void updateView(WindowAppearanceView& view) const;

    // Places a view behind `content` that follows every change of `setting`;
    // the view goes with the content.
    static WindowAppearanceView* attach(QWidget& content, AppAppearanceSetting& setting);
};

} // namespace korvanta
