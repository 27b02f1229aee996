#include "ui/symbol_label.h"

#include "platform/symbols/symbol_image.h"
#include "ui/symbol_size.h"

#include <QPainter>

namespace korvanta {

SymbolLabel::SymbolLabel(const QString& symbolName, QWidget* parent)
    : QWidget(parent)
    , m_symbolName(symbolName)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolLabel::setSymbolName(const QString& symbolName)
{
    if (symbolName == m_symbolName)
        return;
    m_symbolName = symbolName;
    update();
}

QSize SymbolLabel::sizeHint() const
{
    const int side = symbolSize(font());
    return {side, side};
}

void SymbolLabel::paintEvent(QPaintEvent*)
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int side = std::min(width(), height());
    const QPixmap symbol = SymbolImage::pixmap(m_symbolName.toStdString(), QSize(side, side),
                                               palette().color(group, foregroundRole()), devicePixelRatioF());
    if (symbol.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPoint((width() - side) / 2, (height() - side) / 2), symbol);
}

} // namespace korvanta
