#include "ui/toggle_switch.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

namespace korvanta {

namespace {

// What a screen reader meets in a switch: a check box that reads its state
// as "On" or "Off" and can be toggled.
class AccessibleToggleSwitch final : public QAccessibleWidget {
public:
    explicit AccessibleToggleSwitch(ToggleSwitch* toggle)
        : QAccessibleWidget(toggle, QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return toggle()->isChecked() ? QStringLiteral("On") : QStringLiteral("Off");
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = toggle()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return {toggleAction()}; }

    void doAction(const QString& action) override
    {
        if (action == toggleAction() && toggle()->isEnabled())
            toggle()->click();
    }

private:
    ToggleSwitch* toggle() const { return static_cast<ToggleSwitch*>(widget()); }
};

QAccessibleInterface* accessibleToggleSwitch(const QString& className, QObject* object)
{
    if (className == QLatin1String(ToggleSwitch::staticMetaObject.className()) && object->isWidgetType())
        return new AccessibleToggleSwitch(static_cast<ToggleSwitch*>(object));
    return nullptr;
}

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleToggleSwitch);
        return true;
    }();
    (void)accessible;
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    // Room around the track for the focus ring.
    return {trackWidth + 4, trackHeight + 4};
}

bool ToggleSwitch::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QRectF track(QPointF((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0),
                       QSizeF(trackWidth, trackHeight));
    const qreal radius = trackHeight / 2.0;

    QColor fill = isChecked() ? palette().color(QPalette::Active, QPalette::Highlight)
                              : palette().color(group, QPalette::WindowText);
    if (!isChecked())
        fill.setAlphaF(0.18);
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
        ring.setAlphaF(0.5);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }

    const qreal knob = trackHeight - 2 * knobMargin;
    const qreal knobX = isChecked() ? track.right() - knobMargin - knob : track.left() + knobMargin;
    QColor knobColour(Qt::white);
    if (!isEnabled())
        knobColour.setAlphaF(0.7);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(knobColour);
    painter.drawEllipse(QRectF(knobX, track.top() + knobMargin, knob, knob));
}

} // namespace korvanta
