#include "ui/action_cue_settings_section.h"

#include "actions/action_cue_presenter.h"
#include "actions/action_cue_settings.h"
#include "model/to_qstring.h"
#include "platform/defaults/user_defaults.h"
#include "ui/segmented_control.h"
#include "ui/settings_caption.h"
#include "ui/settings_slider_block.h"
#include "ui/settings_value_format.h"
#include "ui/stepped_slider.h"
#include "ui/toggle_switch.h"

#include <QHBoxLayout>

namespace korvanta {

namespace {

QStringList positionTitles()
{
    QStringList titles;
    for (const auto position : allActionCuePositions)
        titles << toQString(title(position));
    return titles;
}

int indexOf(ActionCuePosition position)
{
    for (std::size_t index = 0; index < allActionCuePositions.size(); ++index) {
        if (allActionCuePositions[index] == position)
            return int(index);
    }
    return 0;
}

} // namespace

ActionCueSettingsSection::ActionCueSettingsSection(UserDefaults& defaults, ActionCuePresenter& presenter,
                                                   QWidget* parent)
    : SettingsSection(QStringLiteral("Action Cue"), parent)
    , m_defaults(defaults)
    , m_enabled(new ToggleSwitch)
    , m_position(new SegmentedControl(positionTitles()))
    , m_duration(new SteppedSlider(ActionCueSettings::minimumDuration, ActionCueSettings::maximumDuration, 0.5))
    , m_opacity(new SteppedSlider(ActionCueSettings::minimumOpacity, ActionCueSettings::maximumOpacity, 0.05))
    , m_preview(new QPushButton(QStringLiteral("Preview")))
{
    addLabeledRow(QStringLiteral("Show action cues"), m_enabled);
    connect(m_enabled, &QAbstractButton::toggled, this, [this](bool on) {
        m_defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), on);
        refresh();
    });

    m_positionRow = addLabeledRow(QStringLiteral("Position"), m_position);
    connect(m_position, &SegmentedControl::indexChosen, this, [this](int index) {
        m_defaults.setString(QString::fromLatin1(ActionCueSettings::positionKey),
                             toQString(rawValue(allActionCuePositions[std::size_t(index)])));
        refresh();
    });

    auto* duration = new SettingsSliderBlock(
        {.title = QStringLiteral("Visible duration"),
         .minimumLabel = QStringLiteral("0.5 s"),
         .maximumLabel = QStringLiteral("5.0 s")},
        m_duration, 8);
    m_durationBlock = duration;
    m_durationValue = duration->valueLabel();
    m_duration->setValueText(
        [this] { return SettingsValueFormat::durationForAccessibility(ActionCueSettings::duration(m_defaults)); });
    addRow(duration);
    connect(m_duration, &SteppedSlider::valueEdited, this, [this](double seconds) {
        m_defaults.setDouble(QString::fromLatin1(ActionCueSettings::durationKey), seconds);
        refresh();
    });

    auto* opacity = new SettingsSliderBlock(
        {.title = QStringLiteral("Background opacity"),
         .minimumLabel = QStringLiteral("25%"),
         .maximumLabel = QStringLiteral("90%"),
         .caption = QStringLiteral("Lower opacity reveals more of the screen behind the glass.")},
        m_opacity, 8);
    m_opacityBlock = opacity;
    m_opacityValue = opacity->valueLabel();
    m_opacity->setValueText(
        [this] { return SettingsValueFormat::percentage(ActionCueSettings::backgroundOpacity(m_defaults)); });
    addRow(opacity);
    connect(m_opacity, &SteppedSlider::valueEdited, this, [this](double fraction) {
        m_defaults.setDouble(QString::fromLatin1(ActionCueSettings::opacityKey), fraction);
        refresh();
    });

    auto* previewRow = new QWidget;
    auto* previewLayout = new QHBoxLayout(previewRow);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(16);
    auto* caption = SettingsCaption::make(QStringLiteral(
        "Briefly shows the triggered action in a translucent, non-interactive overlay on the screen containing the "
        "pointer."));
    m_previewCaption = caption;
    previewLayout->addWidget(caption, 1);
    previewLayout->addWidget(m_preview, 0, Qt::AlignVCenter);
    addRow(previewRow);
    connect(m_preview, &QPushButton::clicked, this, [&presenter] { presenter.preview(); });

    refresh();
}

void ActionCueSettingsSection::refresh()
{
    const bool enabled = ActionCueSettings::isEnabled(m_defaults);
    {
        const QSignalBlocker blocker(m_enabled);
        m_enabled->setChecked(enabled);
    }
    m_position->showIndex(indexOf(ActionCueSettings::position(m_defaults)));

    const double duration = ActionCueSettings::duration(m_defaults);
    m_duration->showValue(duration);
    m_durationValue->setText(SettingsValueFormat::duration(duration));

    const double opacity = ActionCueSettings::backgroundOpacity(m_defaults);
    m_opacity->showValue(opacity);
    m_opacityValue->setText(SettingsValueFormat::percentage(opacity));

    // The switch and the caption beside Preview stay usable while the cue is off.
    m_positionRow->setEnabled(enabled);
    m_durationBlock->setEnabled(enabled);
    m_opacityBlock->setEnabled(enabled);
    m_preview->setEnabled(enabled);
}

} // namespace korvanta
