#pragma once

#include "ui/themed_label.h"

#include <QString>
#include <QWidget>

namespace korvanta {

class SteppedSlider;

// A setting chosen on a slider, as the settings page lays it out: a line with
// the setting's name and its current value, the slider between the labels of
// its two ends, and optionally a caption below.
class SettingsSliderBlock final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString title = {};
        QString minimumLabel = {};
        QString maximumLabel = {};
        QString caption = {}; // none when empty
        bool showsSliderLabel = true; // else the slider's name is for screen readers only
    };

    SettingsSliderBlock(const Texts& texts, SteppedSlider* slider, int spacing, QWidget* parent = nullptr);

    SteppedSlider* slider() const { return m_slider; }
    ThemedLabel* valueLabel() const { return m_value; }

    void showValueText(const QString& text);

private:
    SteppedSlider* m_slider;
    ThemedLabel* m_value;
};

} // namespace korvanta
