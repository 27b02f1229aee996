#include "ui/rule_row.h"

#include "model/to_qstring.h"
#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/one_line_text.h"
#include "ui/palette_color.h"
#include "ui/symbol_size.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvanta {

namespace {

const QString middleDot = QStringLiteral(" \u00B7 ");

QFont nameFont()
{
    return AppTheme::font(TextStyle::body, {.weight = QFont::Medium});
}

QFont lineFont()
{
    return AppTheme::font(TextStyle::caption1);
}

QFont tileSymbolFont()
{
    return AppTheme::font(TextStyle::body, {.weight = QFont::DemiBold});
}

struct MarkerEntry {
    RuleRow::Marker marker;
    const char* symbolName;
    const char* help;
};

constexpr MarkerEntry markerTable[] = {
    {RuleRow::Marker::none, "", ""},
    {RuleRow::Marker::conflict, "exclamationmark.triangle.fill", "This gesture conflicts with another enabled rule."},
    {RuleRow::Marker::disabled, "pause.circle", "Gesture disabled"},
};

constexpr const MarkerEntry& markerEntry(RuleRow::Marker marker)
{
    return markerTable[static_cast<int>(marker)];
}

QString fingerPart(const GestureRule& rule)
{
    if (!rule.fingerCount)
        return QStringLiteral("No finger count");
    return QString::number(*rule.fingerCount) + QStringLiteral(" fingers");
}

} // namespace

QString RuleRow::displayName(const GestureRule& rule)
{
    return rule.name.isEmpty() ? QStringLiteral("Untitled gesture") : rule.name;
}

QString RuleRow::gestureSummary() const
{
    const GestureKind kind = rule.gesture;
    if (!isConfigured(kind))
        return QStringLiteral("Not configured");
    if (kind == GestureKind::anchorDraw) {
        const QString corner = rule.anchorCorner ? toQString(title(*rule.anchorCorner)) : QStringLiteral("No corner");
        const QString pattern = rule.drawPattern ? toQString(title(*rule.drawPattern)) : QStringLiteral("No pattern");
        return corner + middleDot + pattern;
    }
    if (kind == GestureKind::edgeSlide)
        return fingerPart(rule) + middleDot + toQString(title(rule.resolvedEdgeSlideSide())) + QStringLiteral(" edge slide");
    if (usesFingerCount(kind))
        return fingerPart(rule) + middleDot + toQString(title(kind));
    return toQString(title(kind));
}

QString RuleRow::gestureLine() const
{
    return QStringLiteral("Gesture: ") + gestureSummary();
}

QString RuleRow::actionLine() const
{
    return QStringLiteral("Action: ") + oneLineText(rule.action.summary());
}

QString RuleRow::symbolName() const
{
    const GestureKind kind = rule.gesture;
    if (!isConfigured(kind))
        return QStringLiteral("questionmark.circle");
    if (kind == GestureKind::edgeSlide)
        return QStringLiteral("arrow.up.and.down.circle.fill");
    if (kind == GestureKind::anchorDraw)
        return QStringLiteral("pencil");
    if (isPhysicalClick(kind))
        return QStringLiteral("computermouse.fill");
    return QStringLiteral("hand.tap.fill");
}

RuleRow::Marker RuleRow::marker() const
{
    if (hasConflict)
        return Marker::conflict;
    if (!rule.isEnabled)
        return Marker::disabled;
    return Marker::none;
}

QString RuleRow::markerSymbolName() const
{
    return QString::fromLatin1(markerEntry(marker()).symbolName);
}

QString RuleRow::markerHelp() const
{
    return QString::fromLatin1(markerEntry(marker()).help);
}

QString RuleRow::accessibilityLabel() const
{
    QString label = displayName(rule) + QStringLiteral(", ")
        + (rule.isEnabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled")) + QStringLiteral(", gesture: ")
        + gestureSummary() + QStringLiteral(", action: ") + rule.action.summary();
    if (hasConflict)
        label += QStringLiteral(", conflicts with another rule");
    return label;
}

int RuleRow::height()
{
    const int texts = QFontMetrics(nameFont()).height() + 2 * (textSpacing + QFontMetrics(lineFont()).height());
    return 2 * verticalPadding + qMax(tileSize, texts);
}

QRect RuleRow::markerRect(const QRect& rect)
{
    const QRect content = rect.adjusted(horizontalInset + contentInset, 0, -(horizontalInset + contentInset), 0);
    return QRect(content.right() - markerSize + 1, content.center().y() - markerSize / 2, markerSize, markerSize);
}

void RuleRow::paint(QPainter& painter, const QRect& rect, const QPalette& palette, bool selected, bool active) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool onAccent = selected && active;
    const QRect highlight = rect.adjusted(horizontalInset, 1, -horizontalInset, -1);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(active ? AppTheme::accentFill() : withOpacity(AppTheme::primaryText(palette), 0.1));
        painter.drawRoundedRect(highlight, 6, 6);
    }
    const QColor primary = onAccent ? QColor(Qt::white) : AppTheme::primaryText(palette);
    const QColor secondary = onAccent ? withOpacity(Qt::white, 0.8) : AppTheme::secondaryText(palette);
    const QColor accent = onAccent ? QColor(Qt::white) : AppTheme::accent();

    const QRect content = highlight.adjusted(contentInset, 0, -contentInset, 0);
    const QRectF tile(content.left(), content.center().y() - tileSize / 2.0 + 0.5, tileSize, tileSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rule.isEnabled ? withOpacity(accent, onAccent ? 0.22 : 0.14)
                                    : withOpacity(secondary, 0.1));
    painter.drawRoundedRect(tile, tileCornerRadius, tileCornerRadius);
    const int tileSymbol = symbolSize(tileSymbolFont()) + 2;
    const QPixmap symbol = SymbolImage::pixmap(symbolName().toStdString(), QSize(tileSymbol, tileSymbol),
        rule.isEnabled ? accent : secondary, painter.device()->devicePixelRatioF());
    painter.drawPixmap(QPointF(tile.center().x() - tileSymbol / 2.0, tile.center().y() - tileSymbol / 2.0), symbol);

    const QString markerSymbol = markerSymbolName();
    const int textLeft = int(tile.right()) + spacing;
    const int textRight = markerSymbol.isEmpty() ? content.right() : markerRect(rect).left() - spacing;
    const int textWidth = qMax(1, textRight - textLeft);

    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics lineMetrics(lineFont());
    const int textHeight = nameMetrics.height() + 2 * (textSpacing + lineMetrics.height());
    int y = content.center().y() - textHeight / 2 + 1;

    const QString name =
        nameMetrics.elidedText(oneLineText(displayName(rule)), Qt::ElideRight, textWidth - spacing / 2 - dotSize);
    painter.setFont(nameFont());
    painter.setPen(primary);
    painter.drawText(QRect(textLeft, y, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    const int nameWidth = nameMetrics.horizontalAdvance(name);
    const QRectF dot(textLeft + nameWidth + 6, y + (nameMetrics.height() - dotSize) / 2.0, dotSize, dotSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rule.isEnabled ? (onAccent ? QColor(Qt::white) : AppTheme::green(palette))
                                    : withOpacity(secondary, 0.45));
    painter.drawEllipse(dot);

    painter.setFont(lineFont());
    painter.setPen(secondary);
    y += nameMetrics.height() + textSpacing;
    painter.drawText(QRect(textLeft, y, textWidth, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        lineMetrics.elidedText(gestureLine(), Qt::ElideRight, textWidth));
    y += lineMetrics.height() + textSpacing;
    painter.drawText(QRect(textLeft, y, textWidth, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        lineMetrics.elidedText(actionLine(), Qt::ElideRight, textWidth));

    if (!markerSymbol.isEmpty()) {
        const QColor markerColour = marker() == Marker::conflict ? (onAccent ? QColor(Qt::white) : AppTheme::red(palette))
                                                                 : secondary;
        const QRect place = markerRect(rect);
        painter.drawPixmap(place.topLeft(),
            SymbolImage::pixmap(markerSymbol.toStdString(), place.size(), markerColour,
                painter.device()->devicePixelRatioF()));
    }
    painter.restore();
}

} // namespace korvanta
