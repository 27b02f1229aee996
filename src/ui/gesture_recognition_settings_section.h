#pragma once

#include "ui/settings_section.h"

#include <QLabel>

namespace korvanta {

class MultitouchService;
class SettingsSliderBlock;
class SteppedSlider;
class ToggleSwitch;

// The "Gesture Recognition" section of the settings page: corner palm
// rejection with its sensitivity, and the tap waiting interval. The settings
// belong to the multitouch service; the section changes them only through
// its setters and shows what the service publishes.
class GestureRecognitionSettingsSection final : public SettingsSection {
    Q_OBJECT

public:
    explicit GestureRecognitionSettingsSection(MultitouchService& touchService, QWidget* parent = nullptr);

    ToggleSwitch* palmRejectionSwitch() const { return m_palmRejection; }
    SteppedSlider* sensitivitySlider() const { return m_sensitivity; }
    QLabel* sensitivityValue() const;
    SteppedSlider* tapWaitingSlider() const { return m_tapWaiting; }
    QLabel* tapWaitingValue() const;

private:
    void refresh();

    MultitouchService& m_touchService;
    ToggleSwitch* m_palmRejection;
    SteppedSlider* m_sensitivity;
    SettingsSliderBlock* m_sensitivityBlock;
    SteppedSlider* m_tapWaiting;
    SettingsSliderBlock* m_tapWaitingBlock;
};

} // namespace korvanta
