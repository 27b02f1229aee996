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
    const QMargins margins = contentsMargins();
    return qMax(1, width - margins.left() - margins.right() - symbolFrameWidth - spacing);
}

QSize EditorSectionHeader::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = margins.left() + margins.right() + symbolFrameWidth + spacing + texts().naturalWidth();
    return {width, heightForWidth(width)};
}

QSize EditorSectionHeader::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = margins.left() + margins.right() + symbolFrameWidth + spacing + 40;
    return {width, heightForWidth(sizeHint().width())};
}

int EditorSectionHeader::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int symbol = symbolSize(AppTheme::font(TextStyle::callout));
    return margins.top() + margins.bottom() + qMax(symbol, texts().heightForWidth(textWidth(width))) + bottomPadding;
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
    const QRect area = contentsRect();
    painter.drawPixmap(area.left() + (symbolFrameWidth - symbol) / 2, area.top() + qMax(0, (titleHeight - symbol) / 2),
        image);
    texts().paint(painter, area.left() + symbolFrameWidth + spacing, area.top(), textWidth(width()));
}

} // namespace korvanta
