#include "app/tray_icon.h"

#include "platform/appearance/named_appearance.h"
#include "platform/panel/panel_appearance.h"
#include "platform/panel/x_panel_appearance.h"

#include <QDBusVariant>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

namespace korvanta {
namespace {

// The device pixel under a point of the canvas, whose y grows upwards.
QPoint pixelAt(double x, double y, qreal scale)
{
    return {int(std::floor(x * scale)), int(std::floor((TrayIcon::canvasSize.height() - y) * scale))};
}

// The application's palette for the length of a test.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& palette)
        : m_saved(QGuiApplication::palette())
    {
        QGuiApplication::setPalette(palette);
    }
    ~PaletteScope() { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

struct Look {
    const char* name;
    QPalette palette;
};

std::vector<Look> looks()
{
    return {{"light", NamedAppearance::named(NamedAppearance::aqua)->palette},
            {"dark", NamedAppearance::named(NamedAppearance::darkAqua)->palette}};
}

QImage render(const QIcon& icon, qreal scale)
{
    return icon.pixmap(TrayIcon::canvasSize, scale).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon as a panel of the palette's window colour shows it.
QImage onPanel(const QIcon& icon, const QColor& panel, qreal scale)
{
    QPixmap target(TrayIcon::canvasSize * scale);
    target.setDevicePixelRatio(scale);
    target.fill(panel);
    QPainter painter(&target);
    icon.paint(&painter, QRect(QPoint(0, 0), TrayIcon::canvasSize));
    painter.end();
    return target.toImage().convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb actual, QRgb expected)
{
    return std::abs(qRed(actual) - qRed(expected)) <= 8 && std::abs(qGreen(actual) - qGreen(expected)) <= 8
        && std::abs(qBlue(actual) - qBlue(expected)) <= 8;
}

TEST(TrayIconTest, IsTheCanvasAtEveryScaleKeepsItsProportionsAndIsNoMask)
{
    const QIcon icon = TrayIcon::image(true);
    EXPECT_FALSE(icon.isMask());
    EXPECT_FALSE(TrayIcon::image(false).isMask());
    EXPECT_EQ(icon.actualSize(TrayIcon::canvasSize), QSize(23, 18));
    EXPECT_EQ(icon.actualSize(QSize(46, 46)), QSize(46, 36));

    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const QPixmap pixmap = icon.pixmap(TrayIcon::canvasSize, scale);
        EXPECT_EQ(pixmap.size(), TrayIcon::canvasSize * scale);
        EXPECT_EQ(pixmap.devicePixelRatio(), scale);
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(23, 18));
    }
}

TEST(TrayIconTest, OnAndOffDifferOnlyInTheDotAndTheMinus)
{
    const QDir screenshots(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
    QDir().mkpath(screenshots.path());
    for (const Look& look : looks()) {
        const PaletteScope scope(look.palette);
        for (const qreal scale : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(look.name) + " at " + std::to_string(int(scale)) + "x");
            const QImage on = render(TrayIcon::image(true), scale);
            const QImage off = render(TrayIcon::image(false), scale);
            ASSERT_EQ(on.size(), off.size());

            // Every pixel that differs lies on the dot, give or take the
            // pixel its smoothed edge reaches into.
            const QPointF centre(19.5 * scale, (18 - 4.6) * scale);
            const double reach = 1.85 * scale + 1.5;
            int differing = 0;
            for (int y = 0; y < on.height(); ++y) {
                for (int x = 0; x < on.width(); ++x) {
                    if (on.pixel(x, y) == off.pixel(x, y))
                        continue;
                    ++differing;
                    EXPECT_LE(std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()), reach)
                        << "pixel " << x << "," << y;
                }
            }
            EXPECT_GT(differing, 0);

            const QPoint dotCentre = pixelAt(19.5, 4.6, scale);
            const QPoint belowMinus = pixelAt(19.5, 3.4, scale);
            EXPECT_TRUE(near(on.pixel(dotCentre), TrayIcon::enabledDotColour));
            EXPECT_EQ(qAlpha(on.pixel(dotCentre)), 255);
            EXPECT_TRUE(near(off.pixel(belowMinus), TrayIcon::disabledDotColour));
            // The minus is a hole in the red dot.
            EXPECT_LT(qAlpha(off.pixel(dotCentre)), scale > 1 ? 1 : 128);

            const QString suffix = QStringLiteral("-%1-%2x.png").arg(QLatin1String(look.name)).arg(int(scale));
            const QColor panel = look.palette.color(QPalette::Window);
            EXPECT_TRUE(onPanel(TrayIcon::image(true), panel, scale).save(screenshots.filePath("tray-icon-on" + suffix)));
            EXPECT_TRUE(
                onPanel(TrayIcon::image(false), panel, scale).save(screenshots.filePath("tray-icon-off" + suffix)));
        }
    }
}

TEST(TrayIconTest, DrawsTheGlyphInTheTextColourOfThePaletteAtTheMomentItIsDrawn)
{
    const QIcon icon = TrayIcon::image(true);
    const QPoint body = pixelAt(13, 8, 2);
    const QPoint mark = pixelAt(7.5, 9, 2);
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        const PaletteScope scope(look.palette);
        const QImage image = render(icon, 2);
        EXPECT_EQ(image.pixel(body), look.palette.color(QPalette::WindowText).rgba());
        // The mark is cut out of the body.
        EXPECT_EQ(qAlpha(image.pixel(mark)), 0);
    }
}

TEST(TrayIconTest, TheCutOutsShowWhatLiesBehindTheIcon)
{
    const QColor panel(0x20, 0x40, 0xc0);
    const PaletteScope scope(looks().front().palette);
    const QImage image = onPanel(TrayIcon::image(false), panel, 2);
    EXPECT_EQ(image.pixel(pixelAt(19.5, 4.6, 2)), panel.rgb());
    EXPECT_EQ(image.pixel(pixelAt(7.5, 9, 2)), panel.rgb());
    EXPECT_EQ(image.pixel(pixelAt(13, 8, 2)), QGuiApplication::palette().color(QPalette::WindowText).rgb());
    EXPECT_TRUE(near(image.pixel(pixelAt(19.5, 3.4, 2)), TrayIcon::disabledDotColour));
}


struct FakePanel final : PanelAppearance {
    std::optional<QColor> trayForeground() override { return foreground; }
    std::optional<bool> prefersDark() override { return dark; }
    std::optional<QColor> foreground;
    std::optional<bool> dark;
};

// The tray's own word first, then the desktop's preference, then the palette.
TEST(TrayIconTest, TheGlyphTakesTheTraysColourElseTheDesktopsPreferenceElseThePalette)
{
    const QColor palette = QGuiApplication::palette().color(QPalette::WindowText);
    struct Row {
        const char* name;
        std::optional<QColor> foreground;
        std::optional<bool> dark;
        QColor expected;
    };
    const Row rows[] = {
        {"the tray announces a colour", QColor(0x12, 0x34, 0x56), true, QColor(0x12, 0x34, 0x56)},
        {"a dark desktop", std::nullopt, true, QColor::fromRgba(TrayIcon::glyphOnDarkPanel)},
        {"a light desktop", std::nullopt, false, QColor::fromRgba(TrayIcon::glyphOnLightPanel)},
        {"nothing said", std::nullopt, std::nullopt, palette},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakePanel panel;
        panel.foreground = row.foreground;
        panel.dark = row.dark;
        EXPECT_EQ(TrayIcon::glyphColour(&panel), row.expected);
    }
    EXPECT_EQ(TrayIcon::glyphColour(nullptr), palette);
}

TEST(TrayIconTest, TheDesktopsColourSchemeReadsAsThePortalDefinesIt)
{
    EXPECT_EQ(XPanelAppearance::prefersDarkFromColorScheme(1u), true);
    EXPECT_EQ(XPanelAppearance::prefersDarkFromColorScheme(2u), false);
    EXPECT_EQ(XPanelAppearance::prefersDarkFromColorScheme(0u), std::nullopt) << "no preference";
    EXPECT_EQ(XPanelAppearance::prefersDarkFromColorScheme(QStringLiteral("dark")), std::nullopt);
    EXPECT_EQ(XPanelAppearance::prefersDarkFromColorScheme(QVariant::fromValue(QDBusVariant(1u))), true)
        << "as the change signal wraps it";
}

} // namespace
} // namespace korvanta
