#include "ui/overview_metric.h"

#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace korvanta {

namespace {

constexpr int textSpacing = 1; // points between the value and its caption

QFont valueFont()
{
    return AppTheme::font(TextStyle::title3, {.weight = QFont::DemiBold, .monospacedDigits = true});
}

QFont labelFont()
{
    return AppTheme::font(TextStyle::caption1);
}

int symbolSide()
{
    return symbolSize(AppTheme::font(TextStyle::body));
}

} // namespace

OverviewMetric::OverviewMetric(qint64 value, QString label, QString systemImage, SignalColor color, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_label(std::move(label))
    , m_systemImage(std::move(systemImage))
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setValue(value, color);
}

QString OverviewMetric::valueText() const
{
    return QLocale().toString(m_value);
}

void OverviewMetric::setValue(qint64 value, SignalColor color)
{
    m_value = value;
    m_color = color;
    setAccessibleName(QString::number(value) + QStringLiteral(" ") + m_label);
    update();
}

QSize OverviewMetric::sizeHint() const
{
    const int textHeight = QFontMetrics(valueFont()).height() + textSpacing + QFontMetrics(labelFont()).height();
    const int textWidth = qMax(QFontMetrics(valueFont()).horizontalAdvance(valueText()),
                               QFontMetrics(labelFont()).horizontalAdvance(m_label));
    return {2 * padding + symbolSide() + spacing + textWidth, qMax(minimumHeight, 2 * padding + textHeight)};
}

QSize OverviewMetric::minimumSizeHint() const
{
    return sizeHint();
}

void OverviewMetric::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::surface(palette()));
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);

    const int symbol = symbolSide();
    painter.drawPixmap(QPointF(padding, (height() - symbol) / 2.0),
        SymbolImage::pixmap(m_systemImage.toStdString(), QSize(symbol, symbol), paletteColor(m_color)(palette()),
            devicePixelRatioF()));

    const QFontMetrics valueMetrics(valueFont());
    const QFontMetrics labelMetrics(labelFont());
    const int left = padding + symbol + spacing;
    int y = (height() - (valueMetrics.height() + textSpacing + labelMetrics.height())) / 2;
    painter.setFont(valueFont());
    painter.setPen(AppTheme::primaryText(palette()));
    painter.drawText(QRect(left, y, width() - left - padding, valueMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        valueText());
    y += valueMetrics.height() + textSpacing;
    painter.setFont(labelFont());
    painter.setPen(AppTheme::secondaryText(palette()));
    painter.drawText(QRect(left, y, width() - left - padding, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        m_label);
}

} // namespace korvanta
