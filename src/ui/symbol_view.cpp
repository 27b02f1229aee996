#include "ui/symbol_view.h"

#include "platform/symbols/symbol_image.h"

#include <QAccessible>
#include <QPainter>

namespace korvanta {

SymbolView::SymbolView(QString symbolName, PaletteColor color, int symbolSize, int frameSize, QWidget* parent)
    : QWidget(parent)
    , m_symbolName(std::move(symbolName))
    , m_color(std::move(color))
    , m_symbolSize(symbolSize)
    , m_frameSize(qMax(symbolSize, frameSize))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void SymbolView::setSymbolName(const QString& symbolName)
{
    if (symbolName == m_symbolName)
        return;
    m_symbolName = symbolName;
    update();
}

void SymbolView::setColor(PaletteColor color)
{
    m_color = std::move(color);
    update();
}

void SymbolView::setBackdrop(Backdrop backdrop, PaletteColor color, qreal cornerRadius)
{
    m_backdrop = backdrop;
    m_backdropColor = std::move(color);
    m_cornerRadius = cornerRadius;
    update();
}

QSize SymbolView::sizeHint() const
{
    return {m_frameSize, m_frameSize};
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame((width() - m_frameSize) / 2.0, (height() - m_frameSize) / 2.0, m_frameSize, m_frameSize);
    if (m_backdrop != Backdrop::none && m_backdropColor) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_backdropColor(palette()));
        if (m_backdrop == Backdrop::circle)
            painter.drawEllipse(frame);
        else
            painter.drawRoundedRect(frame, m_cornerRadius, m_cornerRadius);
    }
    const QColor tint = m_color ? m_color(palette()) : palette().color(QPalette::WindowText);
    const QPixmap symbol = SymbolImage::pixmap(m_symbolName.toStdString(), QSize(m_symbolSize, m_symbolSize),
        isEnabled() ? tint : withOpacity(tint, 0.5), devicePixelRatioF());
    if (symbol.isNull())
        return;
    painter.drawPixmap(QPointF(frame.center().x() - m_symbolSize / 2.0, frame.center().y() - m_symbolSize / 2.0),
        symbol);
}

} // namespace korvanta
