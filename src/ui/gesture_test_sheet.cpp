#include "ui/gesture_test_sheet.h"

#include "engine/gesture_test_session.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/capsule_badge.h"
#include "ui/rounded_panel.h"
#include "ui/symbol_size.h"
#include "ui/symbol_view.h"
#include "ui/themed_label.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace korvanta {

namespace {

constexpr int titleFadeDuration = 200; // milliseconds

PaletteColor accent()
{
    return [](const QPalette&) { return AppTheme::accent(); };
}

} // namespace

GestureTestSheet::Texts GestureTestSheet::waitingTexts(bool isGestureEnabled, const MultitouchService::Status& status)
{
    if (!isGestureEnabled)
        return {QStringLiteral("Gesture recognition is turned off"),
                QStringLiteral("Close this window and turn gesture recognition on in Settings.")};
    switch (status.kind()) {
    case MultitouchService::Status::Kind::stopped:
        return {QStringLiteral("Touchpad monitoring is stopped"),
                QStringLiteral("Close this window and start gesture recognition in Settings.")};
    case MultitouchService::Status::Kind::listening:
        return {QStringLiteral("Waiting for a gesture\u2026"),
                QStringLiteral("Keyboard shortcuts, clicks, links, applications, volume changes, and commands will "
                               "not run.")};
    case MultitouchService::Status::Kind::unavailable:
        return {QStringLiteral("Touchpad unavailable"), status.reason()};
    }
    return {};
}

GestureTestSheet::Badge GestureTestSheet::badge(bool isContinuousDetection, qint64 consecutiveDetectionCount)
{
    if (isContinuousDetection)
        return {QStringLiteral("Continuous gesture"), QStringLiteral("waveform.path")};
    if (consecutiveDetectionCount == 1)
        return {QStringLiteral("Detected once"), QStringLiteral("repeat")};
    return {QString::number(consecutiveDetectionCount) + QStringLiteral(" times in a row"), QStringLiteral("repeat")};
}

GestureTestSheet::GestureTestSheet(MultitouchService& touchService, GestureTestSession& session, QWidget* parent)
    : QDialog(parent)
    , m_touchService(touchService)
    , m_session(session)
    , m_symbol(new SymbolView({}, {}, 32))
    , m_title(new ThemedLabel({}, TextStyle::title3, {.weight = QFont::DemiBold}))
    , m_titleFade(new QGraphicsOpacityEffect(m_title))
    , m_titleFadeIn(new QPropertyAnimation(m_titleFade, "opacity", this))
    , m_badge(new CapsuleBadge({.style = TextStyle::caption1,
                                   .options = {.weight = QFont::DemiBold, .monospacedDigits = true},
                                   .textColor = AppTheme::accentText,
                                   .fill = faded(accent(), 0.1),
                                   .horizontalPadding = 10,
                                   .verticalPadding = 5}))
    , m_line(new ThemedLabel({}, TextStyle::callout, {}, AppTheme::secondaryText))
    , m_done(new QPushButton(QStringLiteral("Done")))
{
    setWindowTitle(QStringLiteral("Test Gestures"));
    setWindowModality(Qt::WindowModal);
    // The sheet takes its content's size: the content keeps the sheet's width,
    // and its height follows the texts as they wrap.
    auto* content = new QWidget;
    content->setFixedWidth(width);
    auto* sheetLayout = new QVBoxLayout(this);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->setSizeConstraint(QLayout::SetFixedSize);
    sheetLayout->addWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(22);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    auto* headerSymbol = new SymbolView(QStringLiteral("hand.tap.fill"), accent(), 26, 48);
    headerSymbol->setBackdrop(SymbolView::Backdrop::circle, faded(accent(), 0.12));
    header->addWidget(headerSymbol, 0, Qt::AlignTop);
    auto* headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(4);
    headerTexts->addWidget(new ThemedLabel(QStringLiteral("Test Gestures"), TextStyle::title2, {.weight = QFont::DemiBold}));
    headerTexts->addWidget(new ThemedLabel(QStringLiteral("Try a gesture and check what Korvanta detects."),
        TextStyle::body, {}, AppTheme::secondaryText));
    header->addLayout(headerTexts);
    header->addStretch();
    layout->addLayout(header);

    auto* banner = new RoundedPanel(faded(AppTheme::orange, 0.1), 10);
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(12, 12, 12, 12);
    bannerLayout->setSpacing(10);
    const QFont bannerFont = AppTheme::font(TextStyle::callout, {.weight = QFont::Medium});
    bannerLayout->addWidget(new SymbolView(QStringLiteral("pause.circle.fill"), AppTheme::orange, symbolSize(bannerFont)));
    bannerLayout->addWidget(new ThemedLabel(QStringLiteral("Actions are paused while this window is open."),
        TextStyle::callout, {.weight = QFont::Medium}));
    bannerLayout->addStretch();
    layout->addWidget(banner);

    auto* panel = new RoundedPanel(AppTheme::surface, 14);
    panel->setMinimumHeight(130 + 2 * 18);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(18, 18, 18, 18);
    panelLayout->setSpacing(10);
    panelLayout->addStretch();
    panelLayout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    for (QLabel* label : {m_title, m_line}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    panelLayout->addWidget(m_title);
    panelLayout->addWidget(m_badge, 0, Qt::AlignHCenter);
    panelLayout->addWidget(m_line);
    panelLayout->addStretch();
    layout->addWidget(panel);

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    ButtonStyle::setProminent(*m_done);
    ButtonStyle::setControlSize(*m_done, ButtonStyle::ControlSize::large);
    m_done->setMinimumWidth(72);
    m_done->setDefault(true);
    footer->addWidget(m_done);
    layout->addLayout(footer);

    m_titleFade->setOpacity(1);
    m_title->setGraphicsEffect(m_titleFade);
    m_titleFadeIn->setDuration(titleFadeDuration);
    m_titleFadeIn->setStartValue(0.0);
    m_titleFadeIn->setEndValue(1.0);

    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    // A sheet belongs to its window: it goes when the window is hidden and
    // comes back when the window is shown again.
    if (parent)
        parent->window()->installEventFilter(this);
    connect(&touchService, &MultitouchService::statusChanged, this, &GestureTestSheet::refresh);
    connect(&touchService, &MultitouchService::isGestureEnabledChanged, this, &GestureTestSheet::refresh);
    connect(&session, &GestureTestSession::lastDetectionChanged, this, &GestureTestSheet::refresh);
    connect(&session, &GestureTestSession::consecutiveDetectionCountChanged, this, &GestureTestSheet::refresh);
    connect(&session, &GestureTestSession::isContinuousDetectionChanged, this, &GestureTestSheet::refresh);
    refresh();
}

GestureTestSheet::~GestureTestSheet()
{
    // A sheet torn down with its window is gone too: gestures reach the
    // rules again.
    endTest();
}

void GestureTestSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_testing = true;
    m_session.begin();
}

void GestureTestSheet::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        endTest();
}

bool GestureTestSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (!parentWidget() || watched != parentWidget()->window())
        return QDialog::eventFilter(watched, event);
    // Only the program's own hiding and showing: the window manager takes a
    // sheet along with its window when it minimises it.
    if (event->type() == QEvent::Hide && !event->spontaneous() && isVisible()) {
        // Hidden with its window, the sheet ends the test: a pause of the
        // actions that nothing on the screen owns up to would leave every
        // gesture dead.
        m_awayWithWindow = true;
        hide();
    } else if (event->type() == QEvent::Show && !event->spontaneous() && m_awayWithWindow) {
        m_awayWithWindow = false;
        show();
    } else if (event->type() == QEvent::WindowActivate && isVisible()) {
        // The window it blocks cannot take a key: the sheet takes them.
        activateWindow();
    }
    return QDialog::eventFilter(watched, event);
}

void GestureTestSheet::setTitle(const QString& title)
{
    if (title == m_title->text())
        return;
    const bool first = m_title->text().isEmpty();
    m_title->setText(title);
    if (!first)
        m_titleFadeIn->start();
}

void GestureTestSheet::endTest()
{
    if (!m_testing)
        return;
    m_testing = false;
    m_session.end();
}

void GestureTestSheet::refresh()
{
    const auto detection = m_session.lastDetection();
    if (detection) {
        m_symbol->setSymbolName(QStringLiteral("checkmark.circle.fill"));
        m_symbol->setColor(AppTheme::green);
        setTitle(*detection);
        const Badge shown = badge(m_session.isContinuousDetection(), m_session.consecutiveDetectionCount());
        m_badge->setText(shown.text);
        m_badge->setSymbolName(shown.symbolName);
        m_badge->setAccessibleName(shown.text);
        m_line->setText(QString::fromUtf8(detectedLine));
    } else {
        const Texts texts = waitingTexts(m_touchService.isGestureEnabled(), m_touchService.status());
        m_symbol->setSymbolName(QStringLiteral("waveform"));
        m_symbol->setColor(AppTheme::secondaryText);
        setTitle(texts.title);
        m_line->setText(texts.line);
    }
    m_badge->setVisible(detection.has_value());
}

} // namespace korvanta
