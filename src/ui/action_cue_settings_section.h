#pragma once

#include "ui/settings_section.h"

#include <QLabel>
#include <QPushButton>

namespace korvanta {

class ActionCuePresenter;
class SegmentedControl;
class SteppedSlider;
class ToggleSwitch;
class UserDefaults;

// The "Action Cue" section of the settings page: the cue's global switch, its
// position, how long it stays and how opaque its background is, and a
// preview. The settings are the page's own stored values; every change is
// written at once, and the cue reads them the next time it shows.
class ActionCueSettingsSection final : public SettingsSection {
    Q_OBJECT

public:
    ActionCueSettingsSection(UserDefaults& defaults, ActionCuePresenter& presenter, QWidget* parent = nullptr);

    // Shows the stored values again.
    void refresh();

    ToggleSwitch* enabledSwitch() const { return m_enabled; }
    SegmentedControl* positionPicker() const { return m_position; }
    SteppedSlider* durationSlider() const { return m_duration; }
    QLabel* durationValue() const { return m_durationValue; }
    SteppedSlider* opacitySlider() const { return m_opacity; }
    QLabel* opacityValue() const { return m_opacityValue; }
    QPushButton* previewButton() const { return m_preview; }
    QWidget* previewCaption() const { return m_previewCaption; }

private:
    UserDefaults& m_defaults;
    ToggleSwitch* m_enabled;
    QWidget* m_positionRow;
    SegmentedControl* m_position;
    QWidget* m_durationBlock;
    SteppedSlider* m_duration;
    QLabel* m_durationValue;
    QWidget* m_opacityBlock;
    SteppedSlider* m_opacity;
    QLabel* m_opacityValue;
    QPushButton* m_preview;
    QWidget* m_previewCaption;
};

} // namespace korvanta
