#include "ui/app_brand_header.h"

#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>

namespace korvanta {

namespace {

const QString name = QStringLiteral("Korvanta");
const QString tagline = QStringLiteral("GESTURE AUTOMATION");

QFont nameFont()
{
    return AppTheme::font(TextStyle::title3, {.weight = QFont::DemiBold});
}

QFont taglineFont()
{
    return AppTheme::font(TextStyle::caption1, {.weight = {}, .tracking = 0.7});
}

int textHeight()
{
    return QFontMetrics(nameFont()).height() + AppBrandHeader::textSpacing + QFontMetrics(taglineFont()).height();
}

// A soft shadow below the icon: black at 0.14, blurred over about 8 points.
void paintShadow(QPainter& painter, const QRectF& icon)
{
    painter.setPen(Qt::NoPen);
    for (int step = 4; step >= 1; --step) {
        const qreal spread = step * 2.0;
        painter.setBrush(QColor::fromRgbF(0, 0, 0, static_cast<float>(0.14 / 4)));
        painter.drawRoundedRect(icon.translated(0, 3).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2),
            10 + spread / 2, 10 + spread / 2);
    }
}

} // namespace

AppBrandHeader::AppBrandHeader(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(QString::fromLatin1(accessibilityLabel));
}

QSize AppBrandHeader::sizeHint() const
{
    const int textWidth = qMax(QFontMetrics(nameFont()).horizontalAdvance(name),
                               QFontMetrics(taglineFont()).horizontalAdvance(tagline));
    return {2 * horizontalPadding + iconSize + spacing + textWidth,
            topPadding + qMax(iconSize, textHeight()) + bottomPadding};
}

QSize AppBrandHeader::minimumSizeHint() const
{
    return {2 * horizontalPadding + iconSize, sizeHint().height()};
}

void AppBrandHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int contentHeight = height() - topPadding - bottomPadding;
    const QRectF icon(horizontalPadding, topPadding + (contentHeight - iconSize) / 2.0, iconSize, iconSize);
    paintShadow(painter, icon);
    const QIcon applicationIcon = QGuiApplication::windowIcon();
    if (!applicationIcon.isNull()) {
        painter.drawPixmap(icon.topLeft(), applicationIcon.pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
    } else {
        // Without an icon of its own the program shows its tap symbol on an
        // accent tile, so the header keeps its shape.
        painter.setBrush(AppTheme::accent());
        painter.drawRoundedRect(icon, 11, 11);
        const int symbol = 26;
        painter.drawPixmap(QPointF(icon.center().x() - symbol / 2.0, icon.center().y() - symbol / 2.0),
            SymbolImage::pixmap("hand.tap.fill", QSize(symbol, symbol), Qt::white, devicePixelRatioF()));
    }

    const int left = horizontalPadding + iconSize + spacing;
    const int textWidth = width() - left - horizontalPadding;
    int y = topPadding + (contentHeight - textHeight()) / 2;
    painter.setFont(nameFont());
    painter.setPen(AppTheme::primaryText(palette()));
    const QFontMetrics nameMetrics(nameFont());
    painter.drawText(QRect(left, y, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    y += nameMetrics.height() + textSpacing;
    painter.setFont(taglineFont());
    painter.setPen(AppTheme::secondaryText(palette()));
    painter.drawText(QRect(left, y, textWidth, QFontMetrics(taglineFont()).height()), Qt::AlignLeft | Qt::AlignVCenter,
        tagline);
}

} // namespace korvanta
