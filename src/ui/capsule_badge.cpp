#include "ui/capsule_badge.h"

#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvanta {

namespace {

constexpr int symbolSpacing = 4; // points between the symbol and the text

} // namespace

CapsuleBadge::CapsuleBadge(Look look, QWidget* parent)
    : QWidget(parent)
    , m_look(std::move(look))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleBadge::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void CapsuleBadge::setSymbolName(const QString& symbolName)
{
    if (symbolName == m_symbolName)
        return;
    m_symbolName = symbolName;
    updateGeometry();
    update();
}

QFont CapsuleBadge::textFont() const
{
    return AppTheme::font(m_look.style, m_look.options);
}

int CapsuleBadge::symbolSize() const
{
    return m_symbolName.isEmpty() ? 0 : korvanta::symbolSize(textFont());
}

QSize CapsuleBadge::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    const int symbol = symbolSize();
    const int content = metrics.horizontalAdvance(m_text) + (symbol > 0 ? symbol + symbolSpacing : 0);
    return {qMax(m_look.minimumWidth, content + 2 * m_look.horizontalPadding),
            qMax(metrics.height(), symbol) + 2 * m_look.verticalPadding};
}

void CapsuleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.fill(palette()));
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);

    const QColor colour = m_look.textColor(palette());
    const QFontMetrics metrics(textFont());
    const int symbol = symbolSize();
    const int content = metrics.horizontalAdvance(m_text) + (symbol > 0 ? symbol + symbolSpacing : 0);
    int x = (width() - content) / 2;
    if (symbol > 0) {
        painter.drawPixmap(QPointF(x, (height() - symbol) / 2.0),
            SymbolImage::pixmap(m_symbolName.toStdString(), QSize(symbol, symbol), colour, devicePixelRatioF()));
        x += symbol + symbolSpacing;
    }
    painter.setFont(textFont());
    painter.setPen(colour);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace korvanta
