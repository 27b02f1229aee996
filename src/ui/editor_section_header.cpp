#include "ui/editor_section_header.h"

#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/symbol_size.h"

#include <QPainter>

namespace korvanta {

EditorSectionHeader::EditorSectionHeader(QString title, QString subtitle, QString systemImage, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_subtitle(std::move(subtitle))
    , m_systemImage(std::move(systemImage))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(m_title + QStringLiteral(", ") + m_subtitle);
}

TextStack EditorSectionHeader::texts() const
{
    const QPalette& colours = palette();
    return TextStack({{m_title, AppTheme::font(TextStyle::headline), AppTheme::primaryText(colours)},
                         {m_subtitle, AppTheme::font(TextStyle::caption1), AppTheme::secondaryText(colours)}},
        textSpacing);
}

int EditorSectionHeader::textWidth(int width) const
{
    return qMax(1, width - symbolFrameWidth - spacing);
}

QSize EditorSectionHeader::sizeHint() const
{
    const int width = symbolFrameWidth + spacing + texts().naturalWidth();
    return {width, heightForWidth(width)};
}

QSize EditorSectionHeader::minimumSizeHint() const
{
    return {symbolFrameWidth + spacing + 40, heightForWidth(symbolFrameWidth + spacing + 40)};
}

int EditorSectionHeader::heightForWidth(int width) const
{
    const int symbol = symbolSize(AppTheme::font(TextStyle::callout));
    return qMax(symbol, texts().heightForWidth(textWidth(width))) + bottomPadding;
}

void EditorSectionHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int symbol = symbolSize(AppTheme::font(TextStyle::callout));
    const QPixmap image = SymbolImage::pixmap(m_systemImage.toStdString(), QSize(symbol, symbol), AppTheme::accent(),
        devicePixelRatioF());
    // The symbol sits centred in its frame, level with the title's first line.
    const int titleHeight = QFontMetrics(AppTheme::font(TextStyle::headline)).height();
    painter.drawPixmap((symbolFrameWidth - symbol) / 2, qMax(0, (titleHeight - symbol) / 2), image);
    texts().paint(painter, symbolFrameWidth + spacing, 0, textWidth(width()));
}

} // namespace korvanta
