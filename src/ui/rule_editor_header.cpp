#include "ui/rule_editor_header.h"

#include "model/rule_store.h"
#include "platform/symbols/symbol_image.h"
#include "ui/app_theme.h"
#include "ui/rule_edits.h"
#include "ui/styled_label.h"
#include "ui/symbol_size.h"
#include "ui/toggle_switch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvanta {

namespace {

QFont tileSymbolFont()
{
    return AppTheme::font(TextStyle::title2, {.weight = QFont::DemiBold});
}

} // namespace

RuleEditorHeader::RuleEditorHeader(RuleStore& store, BindingProxy rule, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_rule(std::move(rule))
    , m_name(new StyledLabel({}, TextStyle::title2, {.weight = QFont::DemiBold}, TextColour::primary,
          StyledLabel::Lines::elide, this))
    , m_summary(new StyledLabel({}, TextStyle::callout, {}, TextColour::secondary, StyledLabel::Lines::elide, this))
    , m_status(new StyledLabel({}, TextStyle::caption2, {.weight = QFont::Bold, .tracking = 0.6},
          TextColour::secondary, StyledLabel::Lines::wrap, this))
    , m_switch(new ToggleSwitch(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    layout->setSpacing(spacing);
    // The tile is drawn by the band itself, so that a screen reader passes it
    // by. A spacer takes no spacing of the row, so it takes its own.
    layout->addSpacing(tileSize + spacing);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    texts->addWidget(m_name);
    texts->addWidget(m_summary);
    layout->addLayout(texts, 1);
    // The flexible space between the texts and the switch, never under 20
    // points, with the row's spacing on either side of it.
    layout->addSpacing(spacing + 20 + spacing);

    auto* state = new QVBoxLayout;
    state->setSpacing(5);
    m_status->setWordWrap(false);
    state->addWidget(m_status, 0, Qt::AlignRight);
    state->addWidget(m_switch, 0, Qt::AlignRight);
    layout->addLayout(state);

    m_switch->setAccessibleName(QStringLiteral("Enable gesture"));
    connect(m_switch, &ToggleSwitch::clicked, this, &RuleEditorHeader::setEnabledFromSwitch);
    setMinimumHeight(tileSize + 2 * verticalPadding);
    refresh();
}

void RuleEditorHeader::refresh()
{
    const GestureRule rule = m_rule.get();
    m_icon = RuleEdits::headerIcon(rule);
    m_name->setFullText(RuleEdits::displayName(rule));
    m_summary->setFullText(RuleEdits::headerSummary(rule));
    m_status->setFullText(rule.isEnabled ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    m_status->setTextColour(rule.isEnabled ? TextColour::green : TextColour::secondary);

    m_switch->setChecked(rule.isEnabled);
    // An enabled rule can always be switched off.
    m_switch->setEnabled(rule.isReady() || rule.isEnabled);
    m_switch->setToolTip(rule.isReady() ? QStringLiteral("Enable or disable this gesture")
                                        : QStringLiteral("Choose a complete gesture and action before enabling"));
    update();
}

void RuleEditorHeader::setEnabledFromSwitch(bool enabled)
{
    // A rule that is not ready stays off; the switch then shows it so.
    m_store.setRuleEnabled(m_rule.get().id, enabled);
    refresh();
}

void RuleEditorHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A band of the thinnest material: the canvas with a breath of the surface.
    const QColor canvas = AppTheme::canvas(palette());
    const QColor surface = AppTheme::surface(palette());
    const QColor band = QColor::fromRgbF(float(canvas.redF() * 0.7 + surface.redF() * 0.3),
        float(canvas.greenF() * 0.7 + surface.greenF() * 0.3), float(canvas.blueF() * 0.7 + surface.blueF() * 0.3));
    painter.fillRect(rect(), band);

    const QRectF tile(horizontalPadding, (height() - tileSize) / 2.0, tileSize, tileSize);
    QPainterPath shape;
    shape.addRoundedRect(tile, tileCornerRadius, tileCornerRadius);
    QColor fill = AppTheme::accent();
    fill.setAlphaF(float(tileOpacity));
    painter.fillPath(shape, fill);

    const int symbol = symbolSize(tileSymbolFont()) + 4;
    const QPixmap image = SymbolImage::pixmap(m_icon.toStdString(), QSize(symbol, symbol), AppTheme::accent(),
        devicePixelRatioF());
    painter.drawPixmap(QPointF(tile.center().x() - symbol / 2.0, tile.center().y() - symbol / 2.0), image);
}

} // namespace korvanta
