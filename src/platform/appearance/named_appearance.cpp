#include "platform/appearance/named_appearance.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <array>

namespace korvanta {

namespace {

// Where a window keeps the name of its own appearance.
constexpr const char* appearanceNameProperty = "korvantaAppearanceName";

struct RoleColours {
    QPalette::ColorRole role;
    QRgb light;
    QRgb dark;
};

// Every role is set, so a window given one of these paints nothing in the
// colours of the desktop's own palette.
constexpr std::array<RoleColours, 20> roleColours{{
    {QPalette::Window, 0xffececec, 0xff323232},
    {QPalette::WindowText, 0xff1e1e1e, 0xffe6e6e6},
    {QPalette::Base, 0xffffffff, 0xff1e1e1e},
    {QPalette::AlternateBase, 0xfff4f5f5, 0xff2a2a2a},
    {QPalette::ToolTipBase, 0xffffffff, 0xff3c3c3c},
    {QPalette::ToolTipText, 0xff1e1e1e, 0xffe6e6e6},
    {QPalette::PlaceholderText, 0xff737373, 0xff8e8e8e},
    {QPalette::Text, 0xff1e1e1e, 0xffe6e6e6},
    {QPalette::Button, 0xffffffff, 0xff464646},
    {QPalette::ButtonText, 0xff1e1e1e, 0xffe6e6e6},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::Light, 0xffffffff, 0xff5a5a5a},
    {QPalette::Midlight, 0xfff5f5f5, 0xff4b4b4b},
    {QPalette::Mid, 0xffc8c8c8, 0xff3a3a3a},
    {QPalette::Dark, 0xffa0a0a0, 0xff232323},
    {QPalette::Shadow, 0xff000000, 0xff000000},
    {QPalette::Highlight, 0xff0a82ff, 0xff0a84ff},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0068da, 0xff419cff},
    {QPalette::LinkVisited, 0xff7b3fb5, 0xffb28ae8},
}};

// Text of a disabled control, in both looks.
constexpr std::array<QPalette::ColorRole, 4> dimmedRoles{
    QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText};
constexpr QRgb dimmedLight = 0xffa0a0a0;
constexpr QRgb dimmedDark = 0xff6e6e6e;

QPalette lookPalette(bool dark)
{
    QPalette result;
    for (const RoleColours& colours : roleColours)
        result.setColor(colours.role, QColor::fromRgba(dark ? colours.dark : colours.light));
    for (const QPalette::ColorRole role : dimmedRoles)
        result.setColor(QPalette::Disabled, role, QColor::fromRgba(dark ? dimmedDark : dimmedLight));
    return result;
}

// The windows a window owns (its menus, pop-up lists, dialogs and alerts) are
// windows of their own, which Qt paints in the desktop's colours; each takes
// its owner's appearance whenever it is about to be shown, so that it also
// follows a change made while it was hidden.
class OwnedWindowAppearance final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || !window->parentWidget())
            return false;
        const QWidget* owner = window->parentWidget()->window();
        const std::optional<QString> name = NamedAppearance::nameOf(*owner);
        if (!name && !NamedAppearance::nameOf(*window))
            return false;
        NamedAppearance::apply(*window, name ? NamedAppearance::named(*name) : std::nullopt);
        return false;
    }
};

void extendToOwnedWindows()
{
    static const bool installed = [] {
        qApp->installEventFilter(new OwnedWindowAppearance(qApp));
        return true;
    }();
    (void)installed;
}

} // namespace

std::optional<NamedAppearance> NamedAppearance::named(const QString& name)
{
    if (name == QLatin1String(aqua))
        return NamedAppearance{name, lookPalette(false)};
    if (name == QLatin1String(darkAqua))
        return NamedAppearance{name, lookPalette(true)};
    return std::nullopt;
}

std::optional<QString> NamedAppearance::nameOf(const QWidget& window)
{
    const QVariant name = window.property(appearanceNameProperty);
    if (!name.isValid())
        return std::nullopt;
    return name.toString();
}

void NamedAppearance::apply(QWidget& window, const std::optional<NamedAppearance>& appearance)
{
    extendToOwnedWindows();
    if (!appearance) {
        window.setProperty(appearanceNameProperty, QVariant());
        // An empty palette resolves nothing, so the window takes the
        // application's palette again.
        window.setPalette(QPalette());
        return;
    }
    window.setProperty(appearanceNameProperty, appearance->name);
    window.setPalette(appearance->palette);
}

} // namespace korvanta
