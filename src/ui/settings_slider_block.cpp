#include "ui/settings_slider_block.h"

#include "ui/app_theme.h"
#include "ui/settings_caption.h"
#include "ui/stepped_slider.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvanta {

SettingsSliderBlock::SettingsSliderBlock(const Texts& texts, SteppedSlider* slider, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_slider(slider)
    , m_value(new ThemedLabel({}, TextStyle::body, {.weight = std::nullopt, .monospacedDigits = true},
                              AppTheme::secondaryText, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(texts.title, this));
    heading->addStretch(1);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heading->addWidget(m_value);
    layout->addLayout(heading);

    auto* track = new QHBoxLayout;
    track->setSpacing(8);
    if (texts.showsSliderLabel) {
        auto* name = new QLabel(texts.title, this);
        name->setBuddy(slider);
        track->addWidget(name);
    }
    auto* minimum = new QLabel(texts.minimumLabel, this);
    AppTheme::setTextStyle(minimum, TextStyle::caption1);
    track->addWidget(minimum);
    slider->setParent(this);
    slider->setAccessibleName(texts.title);
    track->addWidget(slider, 1);
    auto* maximum = new QLabel(texts.maximumLabel, this);
    AppTheme::setTextStyle(maximum, TextStyle::caption1);
    track->addWidget(maximum);
    layout->addLayout(track);

    if (!texts.caption.isEmpty())
        layout->addWidget(SettingsCaption::make(texts.caption, this));
}

void SettingsSliderBlock::showValueText(const QString& text)
{
    m_value->setText(text);
}

} // namespace korvanta
