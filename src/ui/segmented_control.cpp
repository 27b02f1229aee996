#include "ui/segmented_control.h"

#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace korvanta {

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttons.setExclusive(true);
    for (int index = 0; index < titles.size(); ++index) {
        auto* button = new QToolButton(this);
        button->setText(titles[index]);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The chosen segment stands out in the accent in either appearance;
        // the desktop's own style shades it only faintly darker.
        connect(button, &QToolButton::toggled, button, [button](bool chosen) {
            // Only these two colours are its own, and only while it is enabled:
            // dimmed, it shows the window's disabled colours like the rest.
            QPalette palette;
            if (chosen) {
                for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                    palette.setColor(group, QPalette::Button, AppTheme::accentFill());
                    palette.setColor(group, QPalette::ButtonText, Qt::white);
                }
            }
            button->setPalette(palette);
        });
        m_buttons.addButton(button, index);
        layout->addWidget(button);
    }
    connect(&m_buttons, &QButtonGroup::idClicked, this, &SegmentedControl::indexChosen);
}

void SegmentedControl::showIndex(int index)
{
    if (QAbstractButton* button = m_buttons.button(index))
        button->setChecked(true);
}

} // namespace korvanta
