#include "ui/gestures_section_header.h"

#include "model/rule_store.h"
#include "ui/app_theme.h"
#include "ui/capsule_badge.h"
#include "ui/system_fills.h"
#include "ui/themed_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace korvanta {

GesturesSectionHeader::GesturesSectionHeader(RuleStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_enableAll(new QPushButton(QStringLiteral("Enable All"), this))
    , m_count(new CapsuleBadge({.style = TextStyle::caption2,
                                   .options = {.weight = QFont::DemiBold, .monospacedDigits = true},
                                   .textColor = AppTheme::secondaryText,
                                   .fill = SystemFill::quaternary,
                                   .horizontalPadding = 7,
                                   .verticalPadding = 2},
          this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 10, 18, 4);
    layout->addWidget(new ThemedLabel(QStringLiteral("Gestures"), TextStyle::subheadline,
        {.weight = QFont::DemiBold}, AppTheme::secondaryText));
    layout->addStretch();
    m_enableAll->setFlat(true);
    m_enableAll->setCursor(Qt::PointingHandCursor);
    AppTheme::setTextStyle(m_enableAll, TextStyle::subheadline);
    tintEnableAll();
    layout->addWidget(m_enableAll);
    layout->addWidget(m_count);

    connect(m_enableAll, &QPushButton::clicked, this, [this] { m_store.enableAllRules(); });
    connect(&store, &RuleStore::rulesChanged, this, &GesturesSectionHeader::refresh);
    refresh();
}

void GesturesSectionHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        tintEnableAll();
}

// The button's title takes the accent's text colour of the appearance around
// it, so it is set again whenever that appearance changes; dimming stays the
// palette's Disabled group.
void GesturesSectionHeader::tintEnableAll()
{
    const QColor tint = AppTheme::accentText(palette());
    QPalette buttonPalette = m_enableAll->palette();
    buttonPalette.setColor(QPalette::Active, QPalette::ButtonText, tint);
    buttonPalette.setColor(QPalette::Inactive, QPalette::ButtonText, tint);
    m_enableAll->setPalette(buttonPalette);
}

void GesturesSectionHeader::refresh()
{
    m_enableAll->setEnabled(m_store.canEnableAllRules());
    const auto count = m_store.rules().size();
    m_count->setText(QString::number(count));
    m_count->setAccessibleName(QStringLiteral("%1 gesture rules").arg(count));
}

} // namespace korvanta
