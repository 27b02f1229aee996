#include "ui/gesture_recognition_settings_section.h"

#include "engine/multitouch_service.h"
#include "model/to_qstring.h"
#include "ui/settings_caption.h"
#include "ui/settings_slider_block.h"
#include "ui/settings_value_format.h"
#include "ui/stepped_slider.h"
#include "ui/tap_waiting_interval_index.h"
#include "ui/toggle_switch.h"

namespace korvanta {

GestureRecognitionSettingsSection::GestureRecognitionSettingsSection(MultitouchService& touchService,
                                                                     QWidget* parent)
    : SettingsSection(QStringLiteral("Gesture Recognition"), parent)
    , m_touchService(touchService)
    , m_palmRejection(new ToggleSwitch)
    , m_sensitivity(new SteppedSlider(0.0, 1.0, 0.05))
    , m_tapWaiting(new SteppedSlider(0.0, double(allTapWaitingIntervals.size() - 1), 1.0))
{
    addLabeledRow(QStringLiteral("Corner palm rejection"), m_palmRejection);
    connect(m_palmRejection, &QAbstractButton::toggled, this, [this](bool on) {
        m_touchService.setCornerPalmRejectionEnabled(on);
        refresh();
    });

    addRow(SettingsCaption::make(QStringLiteral(
        "Helps prevent accidental Korvanta gestures when your hands rest on the keyboard. Contacts that start in any "
        "of the four touchpad corners are ignored until they lift.")));

    m_sensitivityBlock = new SettingsSliderBlock(
        {.title = QStringLiteral("Palm rejection sensitivity"),
         .minimumLabel = QStringLiteral("Low"),
         .maximumLabel = QStringLiteral("High"),
         .caption = QStringLiteral("Higher sensitivity protects a larger corner area. Deliberate gestures must start "
                                   "outside that area, including edge slides and corner hold-and-draw gestures. Lift "
                                   "all contacts after changing this setting."),
         .showsSliderLabel = false},
        m_sensitivity, 10);
    m_sensitivity->setValueText(
        [this] { return SettingsValueFormat::percentage(m_touchService.cornerPalmRejection().sensitivity); });
    addRow(m_sensitivityBlock);
    connect(m_sensitivity, &SteppedSlider::valueEdited, this, [this](double sensitivity) {
        m_touchService.setCornerPalmRejectionSensitivity(sensitivity);
        refresh();
    });

    m_tapWaitingBlock = new SettingsSliderBlock(
        {.title = QStringLiteral("Tap waiting interval"),
         .minimumLabel = toQString(title(allTapWaitingIntervals.front())),
         .maximumLabel = toQString(title(allTapWaitingIntervals.back())),
         .caption = QStringLiteral("The longest pause allowed between taps. A shorter interval makes single taps "
                                   "respond sooner; a longer interval makes double and triple taps easier to "
                                   "perform.")},
        m_tapWaiting, 10);
    m_tapWaiting->setValueText([this] { return toQString(title(m_touchService.tapWaitingInterval())); });
    addRow(m_tapWaitingBlock);
    connect(m_tapWaiting, &SteppedSlider::valueEdited, this, [this](double position) {
        m_touchService.setTapWaitingInterval(TapWaitingIntervalIndex::intervalAt(position));
        refresh();
    });

    connect(&m_touchService, &MultitouchService::cornerPalmRejectionChanged, this, [this] { refresh(); });
    connect(&m_touchService, &MultitouchService::tapWaitingIntervalChanged, this, [this] { refresh(); });
    refresh();
}

QLabel* GestureRecognitionSettingsSection::sensitivityValue() const
{
    return m_sensitivityBlock->valueLabel();
}

QLabel* GestureRecognitionSettingsSection::tapWaitingValue() const
{
    return m_tapWaitingBlock->valueLabel();
}

void GestureRecognitionSettingsSection::refresh()
{
    const CornerPalmRejectionSettings palm = m_touchService.cornerPalmRejection();
    {
        const QSignalBlocker blocker(m_palmRejection);
        m_palmRejection->setChecked(palm.isEnabled);
    }
    m_sensitivity->showValue(palm.sensitivity);
    m_sensitivityBlock->showValueText(SettingsValueFormat::percentage(palm.sensitivity));
    m_sensitivityBlock->setEnabled(palm.isEnabled);

    const TapWaitingInterval interval = m_touchService.tapWaitingInterval();
    m_tapWaiting->showValue(TapWaitingIntervalIndex::of(interval));
    m_tapWaitingBlock->showValueText(toQString(title(interval)));
}

} // namespace korvanta
