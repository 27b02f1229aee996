#include "ui/empty_rule_selection.h"

#include "ui/app_theme.h"
#include "ui/symbol_view.h"
#include "ui/themed_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

namespace korvanta {

namespace {

constexpr int tileSize = 88; // points
constexpr qreal tileCornerRadius = 22; // points

} // namespace

EmptyRuleSelection::EmptyRuleSelection(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(18);
    layout->addStretch();

    const QFont symbolFont = AppTheme::font(TextStyle::largeTitle, {.weight = QFont::Medium});
    auto* tile = new SymbolView(QStringLiteral("hand.tap.fill"), [](const QPalette&) { return AppTheme::accent(); },
        QFontMetrics(symbolFont).height(), tileSize);
    tile->setBackdrop(SymbolView::Backdrop::roundedSquare, faded([](const QPalette&) { return AppTheme::accent(); }, 0.12),
        tileCornerRadius);
    layout->addWidget(tile, 0, Qt::AlignHCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(7);
    auto* heading = new ThemedLabel(QString::fromUtf8(title), TextStyle::title2, {.weight = QFont::DemiBold});
    heading->setAlignment(Qt::AlignCenter);
    texts->addWidget(heading);
    auto* line = new ThemedLabel(QString::fromUtf8(detail), TextStyle::body, {}, AppTheme::secondaryText);
    line->setAlignment(Qt::AlignCenter);
    texts->addWidget(line);
    layout->addLayout(texts);
    layout->addStretch();
}

void EmptyRuleSelection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::canvas(palette()));
}

} // namespace korvanta
