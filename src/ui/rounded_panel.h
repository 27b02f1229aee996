#pragma once

#include "ui/palette_color.h"

#include <QWidget>

namespace korvanta {

// The background of the window's cards, banners and pills: a rounded
// rectangle (or a capsule) filled with a colour of the palette, optionally
// outlined. Its children are laid out on it by the owner.
class RoundedPanel final : public QWidget {
    Q_OBJECT

public:
    // A negative corner radius makes a capsule: half the height.
    RoundedPanel(PaletteColor fill, qreal cornerRadius, QWidget* parent = nullptr);

    static constexpr qreal capsule = -1;

    // A 1-point outline in `color`; none without one.
    void setStroke(PaletteColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaletteColor m_fill;
    PaletteColor m_stroke;
    qreal m_cornerRadius;
};

} // namespace korvanta
