#include "ui/overview_view.h"

#include "engine/gesture_test_session.h"
#include "ui/accessibility_trust.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/gesture_test_sheet.h"
#include "ui/inline_notice.h"
#include "ui/line_limit.h"
#include "ui/overview_metric.h"
#include "ui/rounded_panel.h"
#include "ui/symbol_size.h"
#include "ui/symbol_view.h"
#include "ui/themed_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvanta {

namespace {

constexpr int maximumColumnWidth = 720; // points
constexpr int pagePadding = 32; // points
constexpr int cardPadding = 18; // points
constexpr int statusSubtitleLines = 2;

QPushButton* quickAction(const QString& title, const QString& symbolName, bool prominent)
{
    auto* button = new QPushButton(title);
    ButtonStyle::setControlSize(*button, ButtonStyle::ControlSize::large);
    if (prominent)
        ButtonStyle::setProminent(*button);
    ButtonStyle::setSymbol(*button, symbolName);
    return button;
}

SignalColor conflictColor(qint64 conflicts)
{
    return conflicts > 0 ? SignalColor::red : SignalColor::secondary;
}

} // namespace

OverviewView::StatusCard OverviewView::statusCard(bool isGestureEnabled, const MultitouchService::Status& status,
                                                  qint64 enabledCount)
{
    if (!isGestureEnabled)
        return {QStringLiteral("pause.fill"), SignalColor::secondary, QStringLiteral("Gesture recognition is off"),
                QStringLiteral("Turn gesture recognition on in Settings to use your rules.")};
    switch (status.kind()) {
    case MultitouchService::Status::Kind::stopped:
        return {QStringLiteral("pause.circle.fill"), SignalColor::secondary,
                QStringLiteral("Touchpad monitoring is stopped"),
                QStringLiteral("Open Settings to review gesture recognition.")};
    case MultitouchService::Status::Kind::listening:
        return {QStringLiteral("wave.3.right.circle.fill"), SignalColor::green, QStringLiteral("Korvanta is ready"),
                enabledCount == 1
                    ? QStringLiteral("Listening for 1 enabled gesture rule.")
                    : QStringLiteral("Listening for %1 enabled gesture rules.").arg(enabledCount)};
    case MultitouchService::Status::Kind::unavailable:
        return {QStringLiteral("exclamationmark.circle.fill"), SignalColor::red, QStringLiteral("Touchpad unavailable"),
                status.reason()};
    }
    return {};
}

OverviewView::OverviewView(MultitouchService& touchService, GestureTestSession& session,
                           Accessibility& accessibility, QWidget* parent)
    : QScrollArea(parent)
    , m_touchService(touchService)
    , m_session(session)
    , m_trust(new AccessibilityTrust(accessibility, this))
    , m_statusSymbol(new SymbolView({}, {}, 22, 42))
    , m_statusTitle(new ThemedLabel({}, TextStyle::headline))
    , m_statusSubtitle(new ThemedLabel({}, TextStyle::subheadline, {}, AppTheme::secondaryText))
    , m_enabled(new OverviewMetric(0, QStringLiteral("Enabled"), QStringLiteral("checkmark.circle.fill"),
          SignalColor::green))
    , m_needsSetup(new OverviewMetric(0, QStringLiteral("Needs setup"), QStringLiteral("pencil.circle.fill"),
          SignalColor::orange))
    , m_conflicts(new OverviewMetric(0, QStringLiteral("Conflicts"), QStringLiteral("exclamationmark.triangle.fill"),
          SignalColor::secondary))
    , m_storedRulesNotice(new InlineNotice({}, {}, QStringLiteral("exclamationmark.triangle.fill"),
          AppTheme::orange(palette())))
    , m_accessibilityCard(new RoundedPanel(faded(AppTheme::orange, 0.09), 14))
    , m_allow(quickAction(QStringLiteral("Details\u2026"), {}, true))
    , m_add(quickAction(QStringLiteral("Add Gesture"), QStringLiteral("plus"), true))
    , m_settings(quickAction(QStringLiteral("Open Settings"), QStringLiteral("gearshape"), false))
    , m_test(quickAction(QStringLiteral("Test Gestures"), QStringLiteral("hand.tap"), false))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Window);

    auto* page = new QWidget;
    page->setBackgroundRole(QPalette::Window);
    page->setAutoFillBackground(true);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(pagePadding, pagePadding, pagePadding, pagePadding);
    auto* column = new QWidget;
    column->setMaximumWidth(maximumColumnWidth);
    pageLayout->addWidget(column, 1, Qt::AlignTop);
    pageLayout->addStretch(0);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);

    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    header->addWidget(new ThemedLabel(QStringLiteral("Overview"), TextStyle::largeTitle, {.weight = QFont::Bold}));
    header->addWidget(new ThemedLabel(QStringLiteral("Your gesture setup at a glance"), TextStyle::title3, {},
        AppTheme::secondaryText));
    layout->addLayout(header);

    auto* status = new RoundedPanel(AppTheme::surface, 14);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    statusLayout->setSpacing(14);
    statusLayout->addWidget(m_statusSymbol);
    auto* statusTexts = new QVBoxLayout;
    statusTexts->setSpacing(3);
    statusTexts->addWidget(m_statusTitle);
    m_statusSubtitle->setWordWrap(true);
    m_statusSubtitle->installEventFilter(this);
    statusTexts->addWidget(m_statusSubtitle);
    statusLayout->addLayout(statusTexts, 1);
    layout->addWidget(status);
    m_storedRulesNotice->hide();
    layout->addWidget(m_storedRulesNotice);

    auto* metrics = new QHBoxLayout;
    metrics->setSpacing(12);
    for (OverviewMetric* metric : {m_enabled, m_needsSetup, m_conflicts})
        metrics->addWidget(metric, 1);
    layout->addLayout(metrics);

    auto* cardLayout = new QHBoxLayout(m_accessibilityCard);
    cardLayout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    cardLayout->setSpacing(14);
    cardLayout->addWidget(new SymbolView(QStringLiteral("lock.open.fill"), AppTheme::orange,
        symbolSize(AppTheme::font(TextStyle::title3))));
    auto* cardTexts = new QVBoxLayout;
    cardTexts->setSpacing(3);
    cardTexts->addWidget(new ThemedLabel(QStringLiteral("X display with XTEST needed"), TextStyle::headline));
    auto* cardDetail = new ThemedLabel(
        QStringLiteral("Keyboard shortcuts, middle clicks, and volume control require the X server's XTEST "
                       "extension to work."),
        TextStyle::subheadline, {}, AppTheme::secondaryText);
    cardDetail->setWordWrap(true);
    cardTexts->addWidget(cardDetail);
    cardLayout->addLayout(cardTexts, 1);
    cardLayout->addSpacing(12);
    ButtonStyle::setControlSize(*m_allow, ButtonStyle::ControlSize::regular);
    cardLayout->addWidget(m_allow);
    layout->addWidget(m_accessibilityCard);

    auto* quickActions = new QVBoxLayout;
    quickActions->setSpacing(12);
    quickActions->addWidget(new ThemedLabel(QStringLiteral("Quick actions"), TextStyle::headline));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    for (QPushButton* button : {m_add, m_settings, m_test})
        buttons->addWidget(button);
    buttons->addStretch();
    quickActions->addLayout(buttons);
    layout->addLayout(quickActions);

    auto* hint = new ThemedLabel(
        QStringLiteral("Select a gesture from the sidebar whenever you want to edit its trigger or action."),
        TextStyle::callout, {}, AppTheme::secondaryText);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch();
    setWidget(page);

    connect(m_allow, &QPushButton::clicked, m_trust, &AccessibilityTrust::request);
    connect(m_trust, &AccessibilityTrust::trustedChanged, this,
        [this](bool trusted) { m_accessibilityCard->setVisible(!trusted); });
    m_accessibilityCard->setVisible(!m_trust->trusted());
    connect(m_add, &QPushButton::clicked, this, &OverviewView::addRequested);
    connect(m_settings, &QPushButton::clicked, this, &OverviewView::settingsRequested);
    connect(m_test, &QPushButton::clicked, this, &OverviewView::showGestureTest);
    connect(&touchService, &MultitouchService::statusChanged, this, &OverviewView::refreshStatus);
    connect(&touchService, &MultitouchService::isGestureEnabledChanged, this, &OverviewView::refreshStatus);
    refreshStatus();
}

void OverviewView::setRules(const QList<GestureRule>& rules, const QSet<QUuid>& conflictingRuleIDs)
{
    m_enabledCount = std::count_if(rules.begin(), rules.end(), [](const GestureRule& rule) { return rule.isEnabled; });
    const qint64 needsSetup = std::count_if(rules.begin(), rules.end(), [](const GestureRule& rule) { return !rule.isReady(); });
    const qint64 conflicts = conflictingRuleIDs.size();
    m_enabled->setValue(m_enabledCount, SignalColor::green);
    m_needsSetup->setValue(needsSetup, SignalColor::orange);
    m_conflicts->setValue(conflicts, conflictColor(conflicts));
    refreshStatus();
}

void OverviewView::setStoredRulesProblem(const QList<UnreadableRule>& unreadable,
                                         const std::optional<QString>& unreadableListKey, const QString& filePath)
{
    if (unreadableListKey) {
        m_storedRulesNotice->setContent(QStringLiteral("The stored rules could not be read"),
            QStringLiteral("Korvanta uses its built-in rule instead, and keeps the stored list under "
                           "\u201c%1\u201d in %2.")
                .arg(*unreadableListKey, filePath),
            m_storedRulesNotice->systemImage(), m_storedRulesNotice->color());
    } else if (!unreadable.isEmpty()) {
        const qsizetype count = unreadable.size();
        QString detail = count == 1
            ? QStringLiteral("Korvanta keeps it exactly as stored and never runs it.")
            : QStringLiteral("Korvanta keeps them exactly as stored and never runs them.");
        for (const UnreadableRule& rule : unreadable)
            detail += QStringLiteral(" Rule %1: %2.").arg(rule.storedNumber).arg(rule.reason);
        m_storedRulesNotice->setContent(count == 1 ? QStringLiteral("1 stored rule could not be read")
                                                   : QStringLiteral("%1 stored rules could not be read").arg(count),
            detail, m_storedRulesNotice->systemImage(), m_storedRulesNotice->color());
    }
    m_storedRulesNotice->setVisible(unreadableListKey || !unreadable.isEmpty());
}

OverviewView::StatusCard OverviewView::currentStatusCard() const
{
    return statusCard(m_touchService.isGestureEnabled(), m_touchService.status(), m_enabledCount);
}

void OverviewView::refreshStatus()
{
    const StatusCard card = currentStatusCard();
    m_statusSymbol->setSymbolName(card.symbolName);
    m_statusSymbol->setColor(paletteColor(card.color));
    m_statusSymbol->setBackdrop(SymbolView::Backdrop::circle, faded(paletteColor(card.color), 0.12));
    m_statusTitle->setText(card.title);
    m_statusSubtitleText = card.subtitle;
    showStatusSubtitle();
}

void OverviewView::showStatusSubtitle()
{
    m_statusSubtitle->setText(limitedToLines(m_statusSubtitleText, m_statusSubtitle->font(),
        m_statusSubtitle->contentsRect().width(), statusSubtitleLines));
    // A screen reader reads the whole text, not the cut one.
    m_statusSubtitle->setAccessibleName(m_statusSubtitleText);
}

bool OverviewView::eventFilter(QObject* watched, QEvent* event)
{
    // The cut depends on the width the card gives the subtitle.
    if (watched == m_statusSubtitle && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        showStatusSubtitle();
    return QScrollArea::eventFilter(watched, event);
}

void OverviewView::showGestureTest()
{
    // Begun before the sheet shows, so the test starts with no detection;
    // the sheet begins it again, which changes nothing.
    m_session.begin();
    if (m_sheet)
        return;
    m_sheet = new GestureTestSheet(m_touchService, m_session, window());
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    // A sheet is a window of its own: it takes the configuration window's look.
    m_sheet->setPalette(window()->palette());
    m_sheet->open();
}

} // namespace korvanta
