#include "actions/action_cue_presenter.h"
#include "actions/action_cue_settings.h"

#include "platform/x11/x_connection.h"

#include "desktop_test.h"
#include "fake_workspace.h"
#include "virtual_scheduler.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace korvanta {
namespace {

// A plain backdrop of one colour fills the screen, so that the cue's
// translucency and its edges show in a grab of the screen.
const QColor backdropColour(250, 220, 40);

bool isBackdrop(QRgb pixel, const QColor& backdrop = backdropColour)
{
    return std::abs(qRed(pixel) - backdrop.red()) <= 3 && std::abs(qGreen(pixel) - backdrop.green()) <= 3
        && std::abs(qBlue(pixel) - backdrop.blue()) <= 3;
}

bool isBackdrop(const QColor& pixel)
{
    return isBackdrop(pixel.rgb());
}

// The bounding box of everything in the work area that is not the backdrop
// (the tray's panel lies outside it). Read line by line: a grab is scanned
// many times while the compositor settles, and must stay quick on a busy
// machine.
std::optional<QRect> cueBounds(const QImage& screen, const QColor& backdrop = backdropColour)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry() & screen.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isBackdrop(line[x], backdrop))
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    if (bounds.isEmpty())
        return std::nullopt;
    return bounds;
}

int brightPixels(const QImage& screen, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qRed(line[x]) > 180 && qGreen(line[x]) > 180 && qBlue(line[x]) > 180)
                ++count;
        }
    }
    return count;
}

double differenceFrom(const QImage& screen, const QRect& area, const QColor& backdrop)
{
    double sum = 0.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += std::abs(qRed(line[x]) - backdrop.red()) + std::abs(qGreen(line[x]) - backdrop.green())
                + std::abs(qBlue(line[x]) - backdrop.blue());
        }
    }
    return sum / (3.0 * area.width() * area.height());
}

// When a window was hidden, and how opaque it still was at that moment: a
// window that faded out is fully transparent when it goes, one hidden
// without animation is still fully opaque.
class HideWatch final : public QObject {
public:
    explicit HideWatch(QWidget* window)
    {
        m_clock.start();
        window->installEventFilter(this);
    }

    bool hasHidden() const { return m_hiddenAt.has_value(); }
    std::int64_t hiddenAt() const { return m_hiddenAt.value_or(-1); } // ms since the watch began
    double opacityWhenHidden() const { return m_opacity; }
    std::int64_t elapsed() const { return m_clock.elapsed(); }

    // Waits at most `limit` ms from the start of the watch.
    bool waitForHide(std::int64_t limit)
    {
        while (!m_hiddenAt && m_clock.elapsed() < limit)
            QTest::qWait(10);
        return m_hiddenAt.has_value();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !m_hiddenAt) {
            m_hiddenAt = m_clock.elapsed();
            m_opacity = static_cast<QWidget*>(watched)->windowOpacity();
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
    std::optional<std::int64_t> m_hiddenAt;
    double m_opacity = -1.0;
};

// The cue's opacity as the X server holds it, read by a client of its own,
// as the compositor reads it: Qt's view of the window is not evidence that
// the server has seen a change.
class ServerOpacity {
public:
    static constexpr std::uint32_t opaque = 0xFFFFFFFFu;

    explicit ServerOpacity(const QWidget& window)
        : m_x(XConnection::open())
        , m_window(xcb_window_t(window.winId()))
    {
        if (!m_x)
            return;
        m_atom = m_x->atom("_NET_WM_WINDOW_OPACITY", deadline()).value_or(XCB_ATOM_NONE);
        // Every change of the window's properties and its unmapping are told
        // to this client too.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x->get(), m_window, XCB_CW_EVENT_MASK, &mask);
        m_x->roundTrip(deadline());
    }

    bool isOpen() const { return m_x && m_atom != XCB_ATOM_NONE; }

    // Absent while the window has no such property.
    std::optional<std::uint32_t> read()
    {
        auto reply = m_x->reply<xcb_get_property_reply_t>(
            xcb_get_property(m_x->get(), 0, m_window, m_atom, XCB_ATOM_CARDINAL, 0, 1), deadline());
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
            return std::nullopt;
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // Waits, on the server's own word and nothing from the program's event
    // loop, until the opacity satisfies `holds`; the last value read.
    template <typename Predicate>
    std::optional<std::uint32_t> waitUntil(Predicate holds)
    {
        const auto until = deadline();
        auto value = read();
        while (!holds(value)) {
            const bool changed = m_x->waitForEvent(until, [&](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return notify.window == m_window && notify.atom == m_atom;
            });
            value = read();
            if (!changed)
                break;
        }
        return value;
    }

    // Waits until the server has taken the window off the screen.
    bool waitForUnmap()
    {
        if (!isMapped())
            return true;
        return m_x->waitForEvent(deadline(), [&](const xcb_generic_event_t& event) {
            return (event.response_type & 0x7F) == XCB_UNMAP_NOTIFY
                && reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == m_window;
        });
    }

    bool isMapped()
    {
        auto reply = m_x->reply<xcb_get_window_attributes_reply_t>(
            xcb_get_window_attributes(m_x->get(), m_window), deadline());
        return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    }

private:
    static XConnection::Deadline deadline() { return XConnection::deadlineAfter(std::chrono::seconds(5)); }

    std::unique_ptr<XConnection> m_x;
    xcb_window_t m_window;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
};

bool between(const std::optional<std::uint32_t>& value)
{
    return value && *value > 0 && *value < ServerOpacity::opaque;
}

class ActionCueDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        m_defaults.setBool(ActionCueSettings::enabledKey, true);
        m_defaults.setDouble(ActionCueSettings::durationKey, ActionCueSettings::maximumDuration);
        m_screen = QGuiApplication::primaryScreen();
        ASSERT_TRUE(m_screen);
        // Outside the window manager's stacking, so that it lies exactly over
        // the screen and below the cue, which is mapped after it.
        m_backdrop.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                                  | Qt::WindowDoesNotAcceptFocus);
        m_backdrop.setAutoFillBackground(true);
        QPalette palette = m_backdrop.palette();
        palette.setColor(QPalette::Window, backdropColour);
        m_backdrop.setPalette(palette);
        m_backdrop.setGeometry(m_screen->geometry());
        m_backdrop.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_backdrop));
        // The pointer rests on the screen, away from where the cue appears.
        QCursor::setPos(m_screen, m_screen->geometry().center());
        QTest::qWait(200);
    }

    // A grab of the whole screen once the cue has faded in and the compositor
    // has drawn it, saved for a look.
    QImage grab(const ActionCuePresenter& presenter, const QString& name)
    {
        for (int waited = 0; waited < 3000 && presenter.panel()->windowOpacity() < 1.0; waited += 20)
            QTest::qWait(20);
        return settledGrab(name);
    }

    // The compositor draws a moment later: grab until two grabs in a row
    // show the same cue.
    QImage settledGrab(const QString& name)
    {
        QImage screen = grabScreen();
        for (int waited = 0; waited < 3000; waited += 50) {
            QTest::qWait(50);
            const QImage next = grabScreen();
            const bool settled = next == screen && cueBounds(next, m_backdropColour).has_value();
            screen = next;
            if (settled)
                break;
        }
        QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
        screen.save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
        return screen;
    }

    void setBackdrop(const QColor& colour)
    {
        QPalette palette = m_backdrop.palette();
        palette.setColor(QPalette::Window, colour);
        m_backdrop.setPalette(palette);
        m_backdropColour = colour;
    }

    QImage grabScreen() const
    {
        return m_screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QRect expectedTopRight() const
    {
        const QRect area = m_screen->availableGeometry();
        return QRect(area.x() + area.width() - 220 - 28, area.y() + 28, 220, 44);
    }

    QTemporaryDir m_directory;
    UserDefaults m_defaults{QStringLiteral("cue"), m_directory.path()};
    FakeWorkspace m_workspace;
    QScreen* m_screen = nullptr;
    QWidget m_backdrop;
    QColor m_backdropColour = backdropColour;
};

TEST_F(ActionCueDesktopTest, TheTranslucentCueShowsTwentyEightPointsFromTheTopRight)
{
    ActionCuePresenter presenter(Scheduler::main(), m_defaults, m_workspace);
    GestureAction action;
    action.kind = ActionKind::keyboardShortcut;
    action.keyCode = 8;
    action.modifiers = ShortcutModifiers::command;
    presenter.show(action, 0, std::nullopt);
    const QImage screen = grab(presenter, QStringLiteral("action_cue_top_right"));

    const auto bounds = cueBounds(screen);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(*bounds, expectedTopRight());

    // The glass lets the backdrop through: darker than the backdrop, but not
    // the glass colour itself.
    const QColor glass = screen.pixelColor(bounds->right() - 12, bounds->center().y());
    EXPECT_LT(glass.red(), backdropColour.red() - 40);
    EXPECT_GT(glass.red(), 60);
    EXPECT_GT(glass.green(), glass.blue() + 20) << "the backdrop's yellow shows through";
    // Rounded corners: the very corner pixel is backdrop.
    EXPECT_TRUE(isBackdrop(screen.pixelColor(bounds->topLeft() + QPoint(1, 1))));
    EXPECT_FALSE(isBackdrop(screen.pixelColor(bounds->topLeft() + QPoint(14, 14))));

    // The symbol in its 20-point frame 13 points in, the label after it.
    const QRect symbol(bounds->x() + 13, bounds->y() + 12, 20, 20);
    const QRect label(bounds->x() + 13 + 20 + 9, bounds->y() + 8, 60, 28);
    EXPECT_GT(brightPixels(screen, symbol), 15);
    EXPECT_GT(brightPixels(screen, label), 15);
}

TEST_F(ActionCueDesktopTest, ASecondCueDuringAPendingHideReplacesTheTextAndStaysAFullDuration)
{
    const std::int64_t duration = std::int64_t(ActionCueSettings::maximumDuration * 1000);
    const std::int64_t fadeOut = std::int64_t(ActionCuePresenter::fadeOutDuration * 1000);
    ActionCuePresenter presenter(Scheduler::main(), m_defaults, m_workspace);
    presenter.preview();
    HideWatch watch(presenter.panel());
    const QImage first = grab(presenter, QStringLiteral("action_cue_first"));
    // The second cue comes well inside the first one's duration, so that the
    // first one's hide is still pending and would end before the second's.
    const std::int64_t gap = 2500;
    ASSERT_LT(watch.elapsed(), gap) << "the first grab took too long to leave the first cue's hide pending";
    QTest::qWait(int(gap - watch.elapsed()));
    GestureAction close;
    close.kind = ActionKind::closeWindow;
    const std::int64_t secondShown = watch.elapsed();
    presenter.show(close, 0, std::nullopt);
    EXPECT_DOUBLE_EQ(presenter.panel()->windowOpacity(), 1.0) << "no second fade-in";
    const QImage second = grab(presenter, QStringLiteral("action_cue_second"));
    const QRect where = expectedTopRight();
    EXPECT_EQ(cueBounds(second), where);
    EXPECT_NE(first.copy(where), second.copy(where)) << "the label and symbol changed";

    // Past the moment the first cue would have faded out and gone.
    QTest::qWait(int(std::max<std::int64_t>(0, duration + fadeOut + 300 - watch.elapsed())));
    EXPECT_FALSE(watch.hasHidden()) << "the first cue's hide took the second away at " << watch.hiddenAt() << " ms";
    EXPECT_DOUBLE_EQ(presenter.panel()->windowOpacity(), 1.0);

    ASSERT_TRUE(watch.waitForHide(secondShown + duration + fadeOut + 5000));
    EXPECT_GE(watch.hiddenAt() - secondShown, duration + fadeOut) << "hidden before a full duration and its fade";
    EXPECT_DOUBLE_EQ(watch.opacityWhenHidden(), 0.0) << "faded out before it went";
}

TEST_F(ActionCueDesktopTest, EveryStepOfTheFadesReachesTheServerWithThePointerStill)
{
    // The clock moves only when the test says, so each step is seen on its
    // own; nothing else (no pointer, no key) reaches the program meanwhile.
    VirtualScheduler clock;
    ActionCuePresenter presenter(clock, m_defaults, m_workspace);
    presenter.preview();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(presenter.panel()));
    ServerOpacity server(*presenter.panel());
    ASSERT_TRUE(server.isOpen());
    EXPECT_EQ(server.waitUntil([](auto value) { return value == 0u; }), 0u) << "mapped transparent";

    clock.advanceBy(ActionCuePresenter::fadeInDuration / 2);
    EXPECT_PRED1(between, server.waitUntil(between)) << "half way in";
    clock.advanceBy(ActionCuePresenter::fadeInDuration);
    EXPECT_EQ(server.waitUntil([](auto value) { return value == ServerOpacity::opaque; }), ServerOpacity::opaque);

    clock.advanceBy(ActionCueSettings::maximumDuration - ActionCuePresenter::fadeInDuration * 1.5
                    + ActionCuePresenter::fadeOutDuration / 2);
    EXPECT_PRED1(between, server.waitUntil(between)) << "half way out";
    clock.advanceBy(ActionCuePresenter::fadeOutDuration);
    EXPECT_EQ(server.waitUntil([](auto value) { return value == 0u; }), 0u);
    EXPECT_FALSE(presenter.panel()->isVisible());
    EXPECT_TRUE(server.waitForUnmap()) << "the server still shows the faded cue";
}

TEST_F(ActionCueDesktopTest, HalfWayInTheCueLetsHalfTheDesktopThrough)
{
    struct Desktop {
        const char* name;
        QColor backdrop;
    };
    for (const Desktop& desktop : {Desktop{"light", QColor(236, 236, 236)}, Desktop{"dark", QColor(58, 62, 70)}}) {
        SCOPED_TRACE(desktop.name);
        setBackdrop(desktop.backdrop);
        VirtualScheduler clock;
        ActionCuePresenter presenter(clock, m_defaults, m_workspace);
        presenter.preview();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(presenter.panel()));
        clock.advanceBy(ActionCuePresenter::fadeInDuration / 2);
        const QImage half = settledGrab(QStringLiteral("action_cue_mid_fade_") + QLatin1String(desktop.name));
        clock.advanceBy(ActionCuePresenter::fadeInDuration);
        const QImage full = settledGrab(QStringLiteral("action_cue_full_") + QLatin1String(desktop.name));

        const auto bounds = cueBounds(full, desktop.backdrop);
        ASSERT_TRUE(bounds);
        EXPECT_EQ(*bounds, expectedTopRight());
        // How far the cue's pixels stand from the desktop, on average: half
        // way in, the compositor blends about half of the cue in.
        const double shown = differenceFrom(half, *bounds, desktop.backdrop);
        const double whole = differenceFrom(full, *bounds, desktop.backdrop);
        EXPECT_GT(whole, 10.0) << "the cue stands out from the desktop";
        EXPECT_GT(shown, whole * 0.2);
        EXPECT_LT(shown, whole * 0.8);
    }
}

TEST_F(ActionCueDesktopTest, ACapitalisedCentreStillPlacesTheCueTopRight)
{
    m_defaults.setString(ActionCueSettings::positionKey, QStringLiteral("Center"));
    ActionCuePresenter presenter(Scheduler::main(), m_defaults, m_workspace);
    presenter.preview();
    EXPECT_EQ(cueBounds(grab(presenter, QStringLiteral("action_cue_capital_center"))), expectedTopRight());
}

TEST_F(ActionCueDesktopTest, ReduceMotionShowsAndHidesAtOnce)
{
    m_workspace.motionReduced = true;
    {
        ActionCuePresenter presenter(Scheduler::main(), m_defaults, m_workspace);
        presenter.preview();
        EXPECT_DOUBLE_EQ(presenter.panel()->windowOpacity(), 1.0);
        EXPECT_TRUE(presenter.panel()->isVisible());
        EXPECT_EQ(cueBounds(grab(presenter, QStringLiteral("action_cue_reduce_motion"))), expectedTopRight());
    }

    // A fresh panel, so that it is shown from hidden, on the shortest duration.
    m_defaults.setDouble(ActionCueSettings::durationKey, ActionCueSettings::minimumDuration);
    const std::int64_t duration = std::int64_t(ActionCueSettings::minimumDuration * 1000);
    ActionCuePresenter presenter(Scheduler::main(), m_defaults, m_workspace);
    presenter.preview();
    HideWatch watch(presenter.panel());
    EXPECT_DOUBLE_EQ(presenter.panel()->windowOpacity(), 1.0) << "no fade-in";
    EXPECT_TRUE(presenter.panel()->isVisible());
    double lowestWhileShown = 1.0;
    while (!watch.hasHidden() && watch.elapsed() < duration + 5000) {
        lowestWhileShown = std::min(lowestWhileShown, presenter.panel()->windowOpacity());
        QTest::qWait(5);
    }
    ASSERT_TRUE(watch.hasHidden());
    EXPECT_GE(watch.hiddenAt(), duration) << "hidden before its duration";
    EXPECT_DOUBLE_EQ(watch.opacityWhenHidden(), 1.0) << "faded out instead of hiding at once";
    EXPECT_DOUBLE_EQ(lowestWhileShown, 1.0);
}

} // namespace
} // namespace korvanta
