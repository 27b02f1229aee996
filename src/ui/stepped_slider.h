#pragma once

#include <QSlider>
#include <QString>

#include <functional>

namespace korvanta {

// A horizontal slider over a range of real values that moves in fixed steps.
// It shows a stored value that lies between two steps at the nearest step,
// and reports only the user's moves, each as the value of the step reached,
// so that showing a setting never writes it back. A screen reader reads the
// value in the words of `valueText` rather than as the step's number.
class SteppedSlider final : public QSlider {
    Q_OBJECT

public:
    SteppedSlider(double minimum, double maximum, double step, QWidget* parent = nullptr);

    double minimumValue() const { return m_minimum; }
    double maximumValue() const { return m_maximum; }
    double stepSize() const { return m_step; }

    // The value of the step the knob is at.
    double stepValue() const;
    // Moves the knob to the step nearest `value`, without reporting it.
    void showValue(double value);

    // The words a screen reader reads for the shown value.
    void setValueText(std::function<QString()> valueText) { m_valueText = std::move(valueText); }
    QString valueText() const;

signals:
    // The user moved the knob to a step of this value.
    void valueEdited(double value);

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;

private:
    double valueAt(int position) const;

    double m_minimum;
    double m_maximum;
    double m_step;
    std::function<QString()> m_valueText;
};

} // namespace korvanta
