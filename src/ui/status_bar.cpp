#include "ui/status_bar.h"

#include "ui/accessibility_trust.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/capsule_badge.h"
#include "ui/symbol_size.h"
#include "ui/symbol_view.h"
#include "ui/system_fills.h"
#include "ui/themed_label.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>

namespace korvanta {

namespace {

// The status pill: a glowing dot and a short text on a capsule of the surface
// colour, outlined with the border colour.
class StatusPill final : public QWidget {
public:
    explicit StatusPill(QWidget* parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setPill(const StatusBar::Pill& pill)
    {
        m_pill = pill;
        setAccessibleName(pill.text);
        updateGeometry();
        update();
    }

    const StatusBar::Pill& pill() const { return m_pill; }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {2 * horizontalPadding + dotSize + spacing + metrics.horizontalAdvance(m_pill.text),
                2 * verticalPadding + qMax(metrics.height(), dotSize)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(AppTheme::border(palette()), 1));
        painter.setBrush(AppTheme::surface(palette()));
        painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);

        const QColor colour = paletteColor(m_pill.color)(palette());
        const QPointF centre(horizontalPadding + dotSize / 2.0, height() / 2.0);
        // A glow of the dot's colour at 0.35, fading out over 3 points.
        QRadialGradient glow(centre, dotSize / 2.0 + shadowRadius);
        glow.setColorAt(dotSize / (dotSize + 2.0 * shadowRadius), withOpacity(colour, 0.35));
        glow.setColorAt(1, withOpacity(colour, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, dotSize / 2.0 + shadowRadius, dotSize / 2.0 + shadowRadius);
        painter.setBrush(colour);
        painter.drawEllipse(centre, dotSize / 2.0, dotSize / 2.0);

        painter.setPen(AppTheme::primaryText(palette()));
        painter.drawText(QRect(horizontalPadding + dotSize + spacing, 0, width(), height()),
            Qt::AlignLeft | Qt::AlignVCenter, m_pill.text);
    }

private:
    static constexpr int dotSize = 7; // points
    static constexpr qreal shadowRadius = 3; // points
    static constexpr int spacing = 7; // points
    static constexpr int horizontalPadding = 10; // points
    static constexpr int verticalPadding = 5; // points

    StatusBar::Pill m_pill{SignalColor::secondary, {}};
};

} // namespace

StatusBar::Pill StatusBar::pill(bool isGestureEnabled, const MultitouchService::Status& status)
{
    if (!isGestureEnabled)
        return {SignalColor::red, QStringLiteral("Gestures disabled")};
    switch (status.kind()) {
    case MultitouchService::Status::Kind::stopped:
        return {SignalColor::secondary, QStringLiteral("Touchpad stopped")};
    case MultitouchService::Status::Kind::listening:
        return {SignalColor::green, QStringLiteral("Touchpad listening")};
    case MultitouchService::Status::Kind::unavailable:
        return {SignalColor::red, status.reason()};
    }
    return {SignalColor::secondary, {}};
}

StatusBar::StatusBar(MultitouchService& touchService, Accessibility& accessibility, QWidget* parent)
    : QWidget(parent)
    , m_touchService(touchService)
    , m_trust(new AccessibilityTrust(accessibility, this))
    , m_pill(new StatusPill(this))
    , m_lastGesture(new QWidget(this))
    , m_lastGestureText(new ThemedLabel({}, TextStyle::caption1, {}, AppTheme::secondaryText, m_lastGesture))
    , m_countdown(new CapsuleBadge({.style = TextStyle::caption2,
                                       .options = {.weight = QFont::DemiBold, .monospacedDigits = true},
                                       .textColor = AppTheme::secondaryText,
                                       .fill = SystemFill::quaternary,
                                       .horizontalPadding = 5,
                                       .verticalPadding = 2,
                                       .minimumWidth = 22},
          this))
    , m_permission(new QPushButton(QStringLiteral("XTEST Unavailable\u2026"), this))
{
    setFixedHeight(height);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    layout->setSpacing(spacing);

    AppTheme::setTextStyle(m_pill, TextStyle::caption1, {.weight = QFont::Medium});
    layout->addWidget(m_pill);

    auto* lastGesture = new QHBoxLayout(m_lastGesture);
    lastGesture->setContentsMargins(0, 0, 0, 0);
    lastGesture->setSpacing(6);
    lastGesture->addWidget(new SymbolView(QStringLiteral("wave.3.right"),
        [](const QPalette&) { return AppTheme::accent(); }, symbolSize(AppTheme::font(TextStyle::caption1))));
    lastGesture->addWidget(m_lastGestureText);
    layout->addWidget(m_lastGesture);
    layout->addWidget(m_countdown);
    layout->addStretch();

    ButtonStyle::setProminent(*m_permission);
    ButtonStyle::setControlSize(*m_permission, ButtonStyle::ControlSize::small);
    ButtonStyle::setSymbol(*m_permission, QStringLiteral("lock.open.fill"));
    layout->addWidget(m_permission);

    connect(m_permission, &QPushButton::clicked, m_trust, &AccessibilityTrust::request);
    connect(m_trust, &AccessibilityTrust::trustedChanged, this, &StatusBar::refresh);
    connect(&touchService, &MultitouchService::statusChanged, this, &StatusBar::refresh);
    connect(&touchService, &MultitouchService::isGestureEnabledChanged, this, &StatusBar::refresh);
    connect(&touchService, &MultitouchService::lastGestureChanged, this, &StatusBar::refresh);
    connect(&touchService, &MultitouchService::gestureCountdownChanged, this, &StatusBar::refresh);
    refresh();
}

StatusBar::Pill StatusBar::currentPill() const
{
    return static_cast<const StatusPill*>(m_pill)->pill();
}

void StatusBar::refresh()
{
    static_cast<StatusPill*>(m_pill)->setPill(pill(m_touchService.isGestureEnabled(), m_touchService.status()));
    const auto lastGesture = m_touchService.lastGesture();
    const auto countdown = m_touchService.gestureCountdown();
    m_lastGestureText->setText(lastGesture.value_or(QString()));
    m_lastGesture->setVisible(lastGesture.has_value());
    if (lastGesture && countdown) {
        m_countdown->setText(QString::number(*countdown) + QStringLiteral("s"));
        m_countdown->setAccessibleName(QStringLiteral("Hides in %1 seconds").arg(*countdown));
    }
    m_countdown->setVisible(lastGesture && countdown);
    m_permission->setVisible(!m_trust->trusted());
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemFill::ultraThinMaterial(palette()));
}

} // namespace korvanta
