#include "ui/sidebar_footer.h"

#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/system_fills.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>

namespace korvanta {

namespace {

constexpr int symbolFrame = 24; // points

QPushButton* symbolButton(const QString& accessibleName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    ButtonStyle::setControlSize(*button, ButtonStyle::ControlSize::large);
    button->setIconSize({16, 16});
    button->setMinimumWidth(symbolFrame + 16);
    button->setAccessibleName(accessibleName);
    return button;
}

} // namespace

SidebarFooter::SidebarFooter(QWidget* parent)
    : QWidget(parent)
    , m_add(new QPushButton(QStringLiteral("Add Gesture"), this))
    , m_delete(symbolButton(QStringLiteral("Delete selected gesture"), this))
    , m_settings(symbolButton(QStringLiteral("Settings"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);

    ButtonStyle::setControlSize(*m_add, ButtonStyle::ControlSize::large);
    ButtonStyle::setProminent(*m_add);
    ButtonStyle::setSymbol(*m_add, QStringLiteral("plus"));
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_add->setAccessibleName(m_add->text());
    m_add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_add, 1);

    ButtonStyle::setSymbol(*m_delete, QStringLiteral("trash"), AppTheme::red);
    m_delete->setToolTip(QStringLiteral("Delete selected gesture"));
    layout->addWidget(m_delete);

    const QKeySequence settingsShortcut(Qt::CTRL | Qt::Key_Comma);
    m_settings->setShortcut(settingsShortcut);
    m_settings->setToolTip(
        QStringLiteral("Settings (%1)").arg(settingsShortcut.toString(QKeySequence::NativeText)));
    layout->addWidget(m_settings);

    connect(m_add, &QPushButton::clicked, this, &SidebarFooter::addRequested);
    connect(m_delete, &QPushButton::clicked, this, &SidebarFooter::deleteRequested);
    connect(m_settings, &QPushButton::clicked, this, &SidebarFooter::settingsRequested);
    setState(true, QStringLiteral("Add a new gesture rule"), false, false);
}

void SidebarFooter::setState(bool canAddNewGesture, const QString& addGestureHelp, bool hasSelection,
                             bool isSettingsSelected)
{
    m_add->setEnabled(canAddNewGesture);
    m_add->setToolTip(addGestureHelp);
    m_delete->setEnabled(hasSelection);
    ButtonStyle::setSymbol(*m_settings,
        isSettingsSelected ? QStringLiteral("gearshape.fill") : QStringLiteral("gearshape"),
        isSettingsSelected ? PaletteColor([](const QPalette&) { return AppTheme::accent(); }) : PaletteColor());
}

void SidebarFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemFill::ultraThinMaterial(palette()));
    painter.fillRect(QRect(0, 0, width(), 1), AppTheme::separator(palette()));
}

} // namespace korvanta
