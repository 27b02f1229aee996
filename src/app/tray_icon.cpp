#include "app/tray_icon.h"

#include "platform/panel/panel_appearance.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace korvanta {

namespace {

// Strokes the path without covering anything: whatever lies below it on the
// icon's own layer becomes transparent.
void erase(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.strokePath(path, pen);
    painter.restore();
}

QPen roundPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws on the canvas's own coordinates, origin at the lower left and y
// growing upwards; the painter must already map them into the destination.
void drawOnCanvas(QPainter& painter, bool enabled, const QColor& label)
{
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath body;
    body.moveTo(2, 7);
    body.cubicTo(1.4, 7.2, 1.2, 7.8, 1.5, 8.4);
    body.lineTo(3.2, 12.7);
    body.cubicTo(3.4, 13.2, 3.8, 13.4, 4.4, 13.3);
    body.lineTo(15.8, 11.3);
    body.cubicTo(16.5, 11.2, 16.8, 10.7, 16.6, 10.1);
    body.lineTo(15.3, 6.1);
    body.cubicTo(15.1, 5.5, 14.6, 5.3, 14, 5.4);
    body.closeSubpath();
    painter.fillPath(body, label);

    QPainterPath base;
    base.moveTo(1.7, 7.1);
    base.lineTo(1.7, 5.9);
    base.cubicTo(1.7, 5.3, 2.2, 4.9, 2.8, 4.8);
    base.lineTo(13.9, 3.1);
    base.cubicTo(14.8, 3, 15.4, 3.4, 15.6, 4.1);
    base.lineTo(15.9, 5.5);
    painter.strokePath(base, roundPen(label, 1.55));

    QPainterPath mark;
    mark.moveTo(7, 7.1);
    mark.lineTo(8, 10.8);
    mark.moveTo(7.7, 10.5);
    mark.cubicTo(9.1, 10.7, 10.3, 10.5, 10.5, 9.7);
    mark.cubicTo(10.4, 8.8, 9.2, 8.5, 7.5, 8.6);
    erase(painter, mark, roundPen(label, 1.35));

    QPainterPath finger;
    finger.moveTo(12.3, 16.8);
    finger.lineTo(11.4, 13.9);
    finger.cubicTo(11.1, 13, 11.4, 12.3, 12.1, 12);
    finger.cubicTo(12.8, 11.7, 13.6, 12, 13.9, 12.7);
    finger.lineTo(15.2, 16.3);
    painter.strokePath(finger, roundPen(label, 1.75));

    // A clear ring keeps the dot apart from whatever it overlaps.
    QPainterPath ring;
    ring.addEllipse(QRectF(17.1, 2.2, 4.8, 4.8));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(ring, Qt::black);
    painter.restore();

    QPainterPath dot;
    dot.addEllipse(QRectF(17.65, 2.75, 3.7, 3.7));
    painter.fillPath(dot, QColor::fromRgba(enabled ? TrayIcon::enabledDotColour : TrayIcon::disabledDotColour));

    if (!enabled) {
        QPainterPath minus;
        minus.moveTo(18.45, 4.6);
        minus.lineTo(20.55, 4.6);
        erase(painter, minus, QPen(label, 0.8, Qt::SolidLine, Qt::RoundCap));
    }
}

// The canvas fitted into `size`, its proportions kept.
QSizeF fittedSize(const QSizeF& size)
{
    const qreal scale = std::min(size.width() / TrayIcon::canvasSize.width(),
                                 size.height() / TrayIcon::canvasSize.height());
    return QSizeF(TrayIcon::canvasSize) * scale;
}

class TrayIconEngine final : public QIconEngine {
public:
    TrayIconEngine(bool enabled, TrayIcon::GlyphColour glyphColour)
        : m_enabled(enabled)
        , m_glyphColour(std::move(glyphColour))
    {
    }

    QIconEngine* clone() const override { return new TrayIconEngine(m_enabled, m_glyphColour); }

    QString key() const override { return QStringLiteral("korvanta.tray"); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return fittedSize(size).toSize();
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {TrayIcon::canvasSize}; }

    // The cut-outs must show what lies behind the icon, not erase it, so the
    // icon is drawn on a layer of its own first.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap layer = render(rect.size(), ratio);
        const QSizeF drawn = layer.deviceIndependentSize();
        const QPointF topLeft(rect.x() + (rect.width() - drawn.width()) / 2,
                              rect.y() + (rect.height() - drawn.height()) / 2);
        painter->drawPixmap(topLeft, layer);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override { return render(size, 1.0); }

    // Asked for in device pixels, for a screen of `scale` device pixels each.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        return render(QSizeF(size) / scale, scale);
    }

private:
    QPixmap render(const QSizeF& size, qreal scale) const
    {
        QPixmap layer((fittedSize(size) * scale).toSize());
        if (layer.isNull())
            return layer;
        layer.setDevicePixelRatio(scale);
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        const QSizeF logical = layer.deviceIndependentSize();
        painter.translate(0, logical.height());
        painter.scale(logical.width() / TrayIcon::canvasSize.width(),
                      -logical.height() / TrayIcon::canvasSize.height());
        drawOnCanvas(painter, m_enabled, m_glyphColour());
        return layer;
    }

    bool m_enabled;
    TrayIcon::GlyphColour m_glyphColour;
};

} // namespace

QIcon TrayIcon::image(bool enabled, GlyphColour glyphColour)
{
    QIcon icon(new TrayIconEngine(enabled, std::move(glyphColour)));
    icon.setIsMask(false);
    return icon;
}

QIcon TrayIcon::image(bool enabled)
{
    return image(enabled, [] { return QGuiApplication::palette().color(QPalette::WindowText); });
}

QColor TrayIcon::glyphColour(PanelAppearance* panel)
{
    if (panel) {
        if (const auto announced = panel->trayForeground())
            return *announced;
        if (const auto dark = panel->prefersDark())
            return QColor::fromRgba(*dark ? glyphOnDarkPanel : glyphOnLightPanel);
    }
    return QGuiApplication::palette().color(QPalette::WindowText);
}

} // namespace korvanta
