#include "ui/app_theme.h"

#include "theme_palettes.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(AppTheme, AccentStaysTheSameBlueWhileTheWindowColoursFollowTheAppearance)
{
    const QPalette light = testing::lightPalette();
    const QPalette dark = testing::darkPalette();

    EXPECT_EQ(AppTheme::accent(), QColor::fromRgbF(0.23f, 0.51f, 0.96f));
    EXPECT_EQ(AppTheme::accent().alphaF(), 1.0f);

    for (const QPalette& palette : {light, dark}) {
        SCOPED_TRACE(AppTheme::isDark(palette) ? "dark" : "light");
        EXPECT_EQ(AppTheme::canvas(palette), palette.color(QPalette::Window));
        EXPECT_EQ(AppTheme::surface(palette), palette.color(QPalette::Base));
        EXPECT_NEAR(AppTheme::border(palette).alphaF(), AppTheme::separator(palette).alphaF() * 0.65, 0.01);
        EXPECT_LT(AppTheme::secondaryText(palette).alphaF(), 1.0f);
    }
    EXPECT_FALSE(AppTheme::isDark(light));
    EXPECT_TRUE(AppTheme::isDark(dark));
    EXPECT_LT(AppTheme::canvas(dark).lightnessF(), 0.5f);
    EXPECT_LT(AppTheme::surface(dark).lightnessF(), 0.5f);
    // The outline is drawn in the text colour, so it shows light on dark.
    EXPECT_GT(AppTheme::border(dark).lightnessF(), AppTheme::border(light).lightnessF());
    EXPECT_NE(AppTheme::orange(dark), AppTheme::orange(light));
    EXPECT_NE(AppTheme::red(dark), AppTheme::red(light));
}

TEST(AppTheme, TheTablesHoldEachTextStyleOnceFromTheLargestDown)
{
    for (std::size_t index = 0; index < textStyleFonts.size(); ++index) {
        SCOPED_TRACE(std::string(textStyleFonts[index].name));
        EXPECT_EQ(static_cast<std::size_t>(textStyleFonts[index].style), index);
        if (index > 0) {
            EXPECT_LE(textStyleFonts[index].relativeSize, textStyleFonts[index - 1].relativeSize);
        }
    }
    EXPECT_EQ(textStyleFonts.back().style, TextStyle::caption2);
}

TEST(AppTheme, FontsAreSizedRelativeToTheApplicationFont)
{
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(10);
    struct Row {
        TextStyle style;
        double pointSize;
        QFont::Weight weight;
    };
    const Row rows[] = {
        {TextStyle::largeTitle, 20.0, QFont::Normal},
        {TextStyle::title1, 10.0 * 22 / 13, QFont::Normal},
        {TextStyle::title2, 10.0 * 17 / 13, QFont::Normal},
        {TextStyle::title3, 10.0 * 15 / 13, QFont::Normal},
        {TextStyle::headline, 10.0, QFont::Bold},
        {TextStyle::body, 10.0, QFont::Normal},
        {TextStyle::callout, 10.0 * 12 / 13, QFont::Normal},
        {TextStyle::subheadline, 10.0 * 11 / 13, QFont::Normal},
        {TextStyle::footnote, 10.0 * 10 / 13, QFont::Normal},
        {TextStyle::caption1, 10.0 * 10 / 13, QFont::Normal},
        {TextStyle::caption2, 10.0 * 10 / 13, QFont::Normal},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(toString(row.style)));
        const QFont font = AppTheme::font(base, row.style);
        EXPECT_NEAR(font.pointSizeF(), row.pointSize, 0.01);
        EXPECT_EQ(font.weight(), row.weight);
        EXPECT_EQ(font.family(), base.family());
    }

    const QFont applicationFont = QApplication::font();
    const QFont body = AppTheme::font(TextStyle::body);
    EXPECT_EQ(body.pointSizeF(), applicationFont.pointSizeF());
    EXPECT_EQ(body.family(), applicationFont.family());
}

TEST(AppTheme, OptionsSetTheWeightAndTheTrackingOfAStyle)
{
    QFont base;
    base.setPointSizeF(12);
    const QFont caption = AppTheme::font(base, TextStyle::caption2, {.weight = QFont::Bold, .tracking = 0.6});
    EXPECT_EQ(caption.weight(), QFont::Bold);
    EXPECT_EQ(caption.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_NEAR(caption.letterSpacing(), 0.6, 0.01);

    const QFont semibold = AppTheme::font(base, TextStyle::headline, {.weight = QFont::DemiBold});
    EXPECT_EQ(semibold.weight(), QFont::DemiBold);

    // A font given in pixels keeps its unit.
    QFont pixels;
    pixels.setPixelSize(26);
    EXPECT_EQ(AppTheme::font(pixels, TextStyle::largeTitle).pixelSize(), 52);
}

} // namespace
} // namespace korvanta
