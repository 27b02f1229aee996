#include "app/window_appearance_bridge.h"

#include "app/app_appearance_setting.h"
#include "app/window_appearance_view.h"

namespace korvanta {

WindowAppearanceView* WindowAppearanceBridge::makeView(QWidget* parent) const
{
    auto* view = new WindowAppearanceView(parent);
    const AppAppearance initial = view->appearancePreference();
    view->setAppearancePreference(appearance);
    if (appearance != initial)
        view->applyAppearance();
    if (parent) {
        view->lower();
        view->show();
    }
    return view;
}

void WindowAppearanceBridge::updateView(WindowAppearanceView& view) const
{
    if (view.appearancePreference() == appearance)
        return;
    view.setAppearancePreference(appearance);
    view.applyAppearance();
}

WindowAppearanceView* WindowAppearanceBridge::attach(QWidget& content, AppAppearanceSetting& setting)
{
    WindowAppearanceView* view = WindowAppearanceBridge{setting.appearance()}.makeView(&content);
    QObject::connect(&setting, &AppAppearanceSetting::appearanceChanged, view,
                     [view](AppAppearance appearance) { WindowAppearanceBridge{appearance}.updateView(*view); });
    return view;
}

} // namespace korvanta
