#pragma once

#include "ui/palette_color.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace korvanta {

// A symbol drawn in a colour of the palette, in a fixed square frame,
// optionally on a backdrop (a circle or a rounded square). It stands beside a
// text that says the same, so a screen reader passes over it.
class SymbolView final : public QWidget {
    Q_OBJECT

public:
    enum class Backdrop { none, circle, roundedSquare };

    // `symbolSize` and `frameSize` in points; the frame is at least the symbol.
    SymbolView(QString symbolName, PaletteColor color, int symbolSize, int frameSize = 0,
               QWidget* parent = nullptr);

    const QString& symbolName() const { return m_symbolName; }
    void setSymbolName(const QString& symbolName);
    void setColor(PaletteColor color);
    // The backdrop in `color`; the corner radius only for a rounded square.
    void setBackdrop(Backdrop backdrop, PaletteColor color, qreal cornerRadius = 0);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbolName;
    PaletteColor m_color;
    int m_symbolSize;
    int m_frameSize;
    Backdrop m_backdrop = Backdrop::none;
    PaletteColor m_backdropColor;
    qreal m_cornerRadius = 0;
};

} // namespace korvanta
