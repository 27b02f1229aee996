#include "ui/inline_notice.h"

#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"

#include <QPainter>
#include <QPainterPath>

namespace korvanta {

namespace {

QFont titleFont()
{
    return AppTheme::font(TextStyle::callout, {.weight = QFont::DemiBold});
}

} // namespace

InlineNotice::InlineNotice(QString title, QString detail, QString systemImage, QColor color, QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setContent(std::move(title), std::move(detail), std::move(systemImage), std::move(color));
}

void InlineNotice::setContent(QString title, QString detail, QString systemImage, QColor color)
{
    m_title = std::move(title);
    m_detail = std::move(detail);
    m_systemImage = std::move(systemImage);
    m_color = std::move(color);
    setAccessibleName(m_title + QStringLiteral(", ") + m_detail);
    updateGeometry();
    update();
}

TextStack InlineNotice::texts() const
{
    return TextStack({{m_title, titleFont(), AppTheme::primaryText(palette())},
                         {m_detail, AppTheme::font(TextStyle::caption1), AppTheme::secondaryText(palette())}},
        textSpacing);
}

int InlineNotice::symbolSize() const
{
    return korvanta::symbolSize(titleFont());
}

int InlineNotice::textWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return qMax(1, width - margins.left() - margins.right() - 2 * padding - symbolSize() - spacing);
}

QSize InlineNotice::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = margins.left() + margins.right() + 2 * padding + symbolSize() + spacing + texts().naturalWidth();
    return {width, heightForWidth(width)};
}

QSize InlineNotice::minimumSizeHint() const
{
    // Narrow enough to follow its place. Its height then comes from its
    // width; the least it can be is that of the whole text on one line.
    const QMargins margins = contentsMargins();
    const int width = margins.left() + margins.right() + 2 * padding + symbolSize() + spacing + 60;
    return {width, heightForWidth(sizeHint().width())};
}

int InlineNotice::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return margins.top() + margins.bottom() + 2 * padding
        + qMax(symbolSize(), texts().heightForWidth(textWidth(width)));
}

void InlineNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRect area = contentsRect();
    const QRectF box = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    QColor fill = m_color;
    fill.setAlphaF(static_cast<float>(m_color.alphaF() * fillOpacity));
    QColor outline = m_color;
    outline.setAlphaF(static_cast<float>(m_color.alphaF() * outlineOpacity));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);

    const int symbol = symbolSize();
    const int titleHeight = QFontMetrics(titleFont()).height();
    painter.drawPixmap(area.left() + padding, area.top() + padding + qMax(0, (titleHeight - symbol) / 2),
        SymbolImage::pixmap(m_systemImage.toStdString(), QSize(symbol, symbol), m_color, devicePixelRatioF()));
    texts().paint(painter, area.left() + padding + symbol + spacing, area.top() + padding, textWidth(width()));
}

} // namespace korvanta
