#include "ui/stepped_slider.h"

#include "ui/app_theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSignalBlocker>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace korvanta {

namespace {

// Reads the slider's value as its own words; the rest is what a slider offers.
class SteppedSliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SteppedSliderAccessible(SteppedSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return slider()->valueText();
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return slider()->stepValue(); }
    void setCurrentValue(const QVariant& value) override
    {
        const double before = slider()->stepValue();
        slider()->showValue(value.toDouble());
        if (slider()->stepValue() != before)
            emit slider()->valueEdited(slider()->stepValue());
    }
    QVariant maximumValue() const override { return slider()->maximumValue(); }
    QVariant minimumValue() const override { return slider()->minimumValue(); }
    QVariant minimumStepSize() const override { return slider()->stepSize(); }

private:
    SteppedSlider* slider() const { return static_cast<SteppedSlider*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("korvanta::SteppedSlider") && object && object->isWidgetType())
        return new SteppedSliderAccessible(static_cast<SteppedSlider*>(object));
    return nullptr;
}

void installAccessibleFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
}

} // namespace

SteppedSlider::SteppedSlider(double minimum, double maximum, double step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_step(step)
{
    installAccessibleFactoryOnce();
    setRange(0, int(std::lround((maximum - minimum) / step)));
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QSlider::valueChanged, this, [this](int position) { emit valueEdited(valueAt(position)); });
}

double SteppedSlider::valueAt(int position) const
{
    // Whole steps from the minimum, rid of the binary fraction's dust, so that
    // 0.25 + 7 × 0.05 is stored as 0.6 and not 0.6000000000000001.
    const double value = m_minimum + position * m_step;
    return std::clamp(std::round(value * 1e9) / 1e9, m_minimum, m_maximum);
}

void SteppedSlider::initStyleOption(QStyleOptionSlider* option) const
{
    QSlider::initStyleOption(option);
    // The filled part of the track keeps the tint only while the slider can be moved.
    if (!isEnabled())
        option->palette.setColor(QPalette::Highlight, AppTheme::secondaryText(palette()));
}

double SteppedSlider::stepValue() const
{
    return valueAt(value());
}

void SteppedSlider::showValue(double value)
{
    const QSignalBlocker blocker(this);
    const double clamped = std::isfinite(value) ? std::clamp(value, m_minimum, m_maximum) : m_minimum;
    setValue(int(std::lround((clamped - m_minimum) / m_step)));
    update();
}

QString SteppedSlider::valueText() const
{
    return m_valueText ? m_valueText() : QString::number(stepValue());
}

} // namespace korvanta
