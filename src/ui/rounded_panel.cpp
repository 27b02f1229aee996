#include "ui/rounded_panel.h"

#include <QPainter>

namespace korvanta {

RoundedPanel::RoundedPanel(PaletteColor fill, qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_fill(std::move(fill))
    , m_cornerRadius(cornerRadius)
{
}

void RoundedPanel::setStroke(PaletteColor color)
{
    m_stroke = std::move(color);
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = m_cornerRadius < 0 ? shape.height() / 2 : m_cornerRadius;
    painter.setPen(m_stroke ? QPen(m_stroke(palette()), 1) : QPen(Qt::NoPen));
    painter.setBrush(m_fill(palette()));
    painter.drawRoundedRect(shape, radius, radius);
}

} // namespace korvanta
