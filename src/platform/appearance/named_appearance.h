#pragma once

#include <QPalette>
#include <QString>

#include <optional>

class QWidget;

namespace korvanta {

// A look a window can be given by name, with the colours it paints in:
// "aqua" is the light one and "darkAqua" the dark one. A window given one
// keeps it until it is given another or none; with none it follows the
// colours of the desktop again. The windows it owns (menus, pop-up lists,
// dialogs, alerts) take its appearance each time they are shown. Main thread.
struct NamedAppearance {
    QString name;
    QPalette palette;

    static constexpr const char* aqua = "aqua";
    static constexpr const char* darkAqua = "darkAqua";

    // None for a name there is no appearance of (exact spelling).
    static std::optional<NamedAppearance> named(const QString& name);

    // The name of the appearance the window was given itself; none while it
    // follows the desktop. What the window actually looks like is not asked.
    static std::optional<QString> nameOf(const QWidget& window);

    // Gives the window the appearance, or with none takes the window's own
    // away so that it follows the desktop.
    static void apply(QWidget& window, const std::optional<NamedAppearance>& appearance);
};

} // namespace korvanta
