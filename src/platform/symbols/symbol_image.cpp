#include "platform/symbols/symbol_image.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace korvanta::SymbolImage {

namespace {

// The icons draw in "currentColor"; the tint's colour takes its place and
// the tint's alpha becomes the painter's opacity, so translucent tints work
// whatever the icon's own opacity attributes are.
QByteArray tintedSvg(const QString& path, const QColor& tint)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    svg.replace("currentColor", tint.name(QColor::HexRgb).toLatin1());
    return svg;
}

void render(QPainter& painter, const QRectF& rect, const QByteArray& svg, const QColor& tint)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * tint.alphaF());
    renderer.render(&painter, rect);
    painter.restore();
}

class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString path, QColor normal, QColor disabled)
        : m_path(std::move(path))
        , m_normal(std::move(normal))
        , m_disabled(std::move(disabled))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor& tint = mode == QIcon::Disabled ? m_disabled : m_normal;
        render(*painter, rect, tintedSvg(m_path, tint), tint);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap image(size);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return image;
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(*this); }

    bool isNull() override { return false; }

private:
    QString m_path;
    QColor m_normal;
    QColor m_disabled;
};

} // namespace

QString resourcePath(std::string_view symbolName)
{
    const auto file = iconFile(symbolName);
    if (!file)
        return {};
    return QStringLiteral(":/korvanta/symbols/") + QString::fromLatin1(file->data(), qsizetype(file->size()));
}

QPixmap pixmap(std::string_view symbolName, QSize size, const QColor& tint, qreal devicePixelRatio)
{
    const QByteArray svg = tintedSvg(resourcePath(symbolName), tint);
    if (svg.isEmpty() || size.isEmpty())
        return {};
    QPixmap image(size * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(painter, QRectF(QPointF(0, 0), QSizeF(size)), svg, tint);
    return image;
}

QIcon icon(std::string_view symbolName, const QColor& tint)
{
    QString path = resourcePath(symbolName);
    if (path.isEmpty())
        return {};
    return QIcon(new SymbolIconEngine(std::move(path), tint, tint));
}

QIcon icon(std::string_view symbolName, const QPalette& palette, QPalette::ColorRole role)
{
    QString path = resourcePath(symbolName);
    if (path.isEmpty())
        return {};
    return QIcon(new SymbolIconEngine(std::move(path), palette.color(QPalette::Active, role),
                                      palette.color(QPalette::Disabled, role)));
}

} // namespace korvanta::SymbolImage
