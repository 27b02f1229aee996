#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace korvanta {

// One symbol the program names (the vocabulary of the desktop it was designed
// for) and the bundled icon that stands in for it. The icons are outline
// drawings, so a symbol's filled and plain variants share one icon.
struct SymbolMapping {
    std::string_view symbolName;
    std::string_view iconFile;
};

// The program's symbol images: every symbol name the program uses, drawn from
// one bundled icon set (Lucide, ISC licence, icons/LICENSE) and tinted at the
// moment of drawing. Nothing is cached; any thread that may paint may call.
namespace SymbolImage {

inline constexpr std::array<SymbolMapping, 56> table{{
    {"app.dashed", "square-dashed.svg"},
    {"arrow.up.and.down.circle.fill", "move-vertical.svg"},
    {"arrow.up.right", "arrow-up-right.svg"},
    {"arrow.uturn.backward.circle", "undo-2.svg"},
    {"bolt.fill", "zap.svg"},
    {"checkmark.circle.fill", "circle-check.svg"},
    {"checkmark.shield.fill", "shield-check.svg"},
    {"chevron.down", "chevron-down.svg"},
    {"circle.lefthalf.filled", "contrast.svg"},
    {"computermouse.fill", "mouse.svg"},
    {"doc.text", "file-text.svg"},
    {"exclamationmark.circle", "circle-exclamation-point.svg"},
    {"exclamationmark.circle.fill", "circle-exclamation-point.svg"},
    {"exclamationmark.octagon.fill", "octagon-exclamation-point.svg"},
    {"exclamationmark.shield.fill", "shield-exclamation-point.svg"},
    {"exclamationmark.triangle.fill", "triangle-exclamation-point.svg"},
    {"folder", "folder.svg"},
    {"gearshape", "settings.svg"},
    {"gearshape.fill", "settings.svg"},
    {"hammer.fill", "hammer.svg"},
    {"hand.point.up.left", "pointer.svg"},
    {"hand.raised", "hand.svg"},
    {"hand.tap", "pointer.svg"},
    {"hand.tap.fill", "pointer.svg"},
    {"house", "house.svg"},
    {"info.circle", "info.svg"},
    {"info.circle.fill", "info.svg"},
    {"keyboard", "keyboard.svg"},
    {"link", "link.svg"},
    {"lock.fill", "lock.svg"},
    {"lock.open.fill", "lock-open.svg"},
    {"macwindow", "app-window-mac.svg"},
    {"minus.circle", "circle-minus.svg"},
    {"moon", "moon.svg"},
    {"pause.circle", "circle-pause.svg"},
    {"pause.circle.fill", "circle-pause.svg"},
    {"pause.fill", "pause.svg"},
    {"pencil", "pencil.svg"},
    {"pencil.circle.fill", "pencil.svg"},
    {"play.fill", "play.svg"},
    {"plus", "plus.svg"},
    {"questionmark.circle", "circle-question-mark.svg"},
    {"repeat", "repeat.svg"},
    {"slider.horizontal.3", "sliders-horizontal.svg"},
    {"speaker.wave.1.fill", "volume-1.svg"},
    {"speaker.wave.2.fill", "volume-2.svg"},
    {"speaker.wave.3.fill", "volume-2.svg"},
    {"sun.max", "sun.svg"},
    {"terminal", "terminal.svg"},
    {"trash", "trash.svg"},
    {"wand.and.stars", "wand-sparkles.svg"},
    {"wave.3.right", "radio.svg"},
    {"wave.3.right.circle.fill", "radio.svg"},
    {"waveform", "audio-waveform.svg"},
    {"waveform.path", "activity.svg"},
    {"xmark.rectangle", "app-window-x.svg"},
}};

// The bundled icon file of a symbol name (exact spelling), none for a name
// the program does not use.
constexpr std::optional<std::string_view> iconFile(std::string_view symbolName)
{
    for (const auto& mapping : table) {
        if (mapping.symbolName == symbolName)
            return mapping.iconFile;
    }
    return std::nullopt;
}

// The Qt resource path of the symbol's icon, empty for an unknown name.
QString resourcePath(std::string_view symbolName);

// The symbol drawn in `tint` into a transparent pixmap of `size` device-
// independent pixels; a null pixmap for an unknown name.
QPixmap pixmap(std::string_view symbolName, QSize size, const QColor& tint, qreal devicePixelRatio = 1.0);

// An icon that draws the symbol at any size in `tint`; a null icon for an
// unknown name.
QIcon icon(std::string_view symbolName, const QColor& tint);

// The same, tinted from the palette's `role`: its active colour normally and
// its disabled colour for a disabled control.
QIcon icon(std::string_view symbolName, const QPalette& palette, QPalette::ColorRole role);

} // namespace SymbolImage

} // namespace korvanta
