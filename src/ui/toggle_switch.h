#pragma once

#include <QAbstractButton>

namespace korvanta {

// An on/off switch: a rounded track filled with the window's tint while on,
// and a knob that sits on the side of the state. It toggles on a click or
// the space bar, like a check box, and reads to a screen reader as one.
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    static constexpr int trackWidth = 32; // points
    static constexpr int trackHeight = 18; // points
    static constexpr int knobMargin = 2; // points
};

} // namespace korvanta
