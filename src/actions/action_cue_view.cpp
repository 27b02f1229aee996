#include "actions/action_cue_view.h"

#include "platform/symbols/symbol_image.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace korvanta {

namespace {
const QColor symbolColour(255, 255, 255, qRound(0.82 * 255));
const QColor labelColour(255, 255, 255, qRound(0.9 * 255));
} // namespace

ActionCueView::ActionCueView(QString label, QString systemImage, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_systemImage(std::move(systemImage))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Action triggered, ") + m_label);
}

QFont ActionCueView::labelFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(12.5);
    font.setWeight(QFont::Medium);
    return font;
}

QRect ActionCueView::labelRect() const
{
    const int left = horizontalInset + symbolSize + spacing;
    return QRect(left, 0, std::max(0, width() - left - horizontalInset), height());
}

QString ActionCueView::displayedLabel() const
{
    // One line only: line breaks in a rule's cue text become blanks.
    QString line = m_label;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QFontMetrics(labelFont()).elidedText(line, Qt::ElideMiddle, labelRect().width());
}

void ActionCueView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRect symbolRect(horizontalInset, (height() - symbolSize) / 2, symbolSize, symbolSize);
    const QPixmap symbol = SymbolImage::pixmap(m_systemImage.toStdString(), symbolRect.size(), symbolColour,
                                               devicePixelRatioF());
    if (!symbol.isNull())
        painter.drawPixmap(symbolRect.topLeft(), symbol);

    painter.setFont(labelFont());
    painter.setPen(labelColour);
    painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, displayedLabel());
}

} // namespace korvanta
