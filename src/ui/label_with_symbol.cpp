#include "ui/label_with_symbol.h"

#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"

#include <QHBoxLayout>
#include <QPainter>

namespace korvanta {

namespace {

// The symbol, drawn in the text's colour of the moment.
class SymbolMark final : public QWidget {
public:
    SymbolMark(QString name, const QFont& font, TextColour colour, QWidget* parent)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_colour(colour)
    {
        const int side = symbolSize(font);
        setFixedSize(side, QFontMetrics(font).height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int side = width();
        QColor tint = colourOf(m_colour, palette());
        if (!isEnabled())
            tint.setAlphaF(tint.alphaF() * 0.45f);
        QPainter painter(this);
        painter.drawPixmap(0, (height() - side) / 2,
            SymbolImage::pixmap(m_name.toStdString(), QSize(side, side), tint, devicePixelRatioF()));
    }

private:
    QString m_name;
    TextColour m_colour;
};

} // namespace

LabelWithSymbol::LabelWithSymbol(const QString& systemImage, const QString& text, TextStyle style, TextColour colour,
    QWidget* parent)
    : QWidget(parent)
    , m_systemImage(systemImage)
    , m_label(new StyledLabel(text, style, {}, colour, StyledLabel::Lines::wrap, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new SymbolMark(systemImage, m_label->font(), colour, this), 0, Qt::AlignTop);
    layout->addWidget(m_label, 1);
    setAccessibleName(text);
}

void LabelWithSymbol::setText(const QString& text)
{
    m_label->setFullText(text);
    setAccessibleName(text);
}

} // namespace korvanta
