#include "platform/symbols/symbol_image.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace korvanta {
namespace {

struct InkSummary {
    int inkedPixels = 0;
    bool allInTint = true;
};

// Counts the drawn pixels and checks that every one of them carries the tint's
// colour (antialiased edges differ only in alpha).
InkSummary inkOf(const QPixmap& pixmap, const QColor& tint)
{
    InkSummary summary;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            ++summary.inkedPixels;
            if (pixel.alpha() > 128
                && (std::abs(pixel.red() - tint.red()) > 2 || std::abs(pixel.green() - tint.green()) > 2
                    || std::abs(pixel.blue() - tint.blue()) > 2))
                summary.allInTint = false;
        }
    }
    return summary;
}

TEST(SymbolImage, EveryNameResolvesToABundledIconThatRendersInItsTint)
{
    const QColor tint(30, 140, 220);
    QSet<QString> names;
    for (const auto& mapping : SymbolImage::table) {
        const std::string name(mapping.symbolName);
        SCOPED_TRACE(name);
        EXPECT_FALSE(names.contains(QString::fromStdString(name))) << "listed twice";
        names.insert(QString::fromStdString(name));

        EXPECT_EQ(SymbolImage::iconFile(mapping.symbolName), mapping.iconFile);
        const QString path = SymbolImage::resourcePath(mapping.symbolName);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();

        const QPixmap pixmap = SymbolImage::pixmap(mapping.symbolName, QSize(20, 20), tint);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(20, 20));
        const InkSummary ink = inkOf(pixmap, tint);
        EXPECT_GT(ink.inkedPixels, 20);
        EXPECT_LT(ink.inkedPixels, 20 * 20);
        EXPECT_TRUE(ink.allInTint);
    }
}

TEST(SymbolImage, EveryBundledIconIsUsedByTheTable)
{
    QSet<QString> used;
    for (const auto& mapping : SymbolImage::table)
        used.insert(QString::fromLatin1(mapping.iconFile.data(), qsizetype(mapping.iconFile.size())));
    const QStringList bundled = QDir(QStringLiteral(":/korvanta/symbols")).entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(bundled.begin(), bundled.end()), used);
}

TEST(SymbolImage, UnknownOrMisspelledNamesGiveNothing)
{
    for (const char* name : {"", "Keyboard", "keyboard ", "xmark", "speaker.wave.4.fill"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SymbolImage::iconFile(name).has_value());
        EXPECT_TRUE(SymbolImage::resourcePath(name).isEmpty());
        EXPECT_TRUE(SymbolImage::pixmap(name, QSize(20, 20), Qt::white).isNull());
        EXPECT_TRUE(SymbolImage::icon(name, Qt::white).isNull());
    }
}

TEST(SymbolImage, TranslucentTintDrawsTranslucently)
{
    const QColor tint(255, 255, 255, 209); // white at 0.82
    const QImage image = SymbolImage::pixmap("keyboard", QSize(40, 40), tint).toImage();
    int maximumAlpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            maximumAlpha = std::max(maximumAlpha, image.pixelColor(x, y).alpha());
    EXPECT_NEAR(maximumAlpha, 209, 2);
}

TEST(SymbolImage, PaletteIconUsesTheDisabledColourForDisabledControls)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(200, 20, 20));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(20, 200, 20));
    const QIcon icon = SymbolImage::icon("folder", palette, QPalette::WindowText);
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(inkOf(icon.pixmap(QSize(24, 24), QIcon::Normal), QColor(200, 20, 20)).allInTint);
    EXPECT_TRUE(inkOf(icon.pixmap(QSize(24, 24), QIcon::Disabled), QColor(20, 200, 20)).allInTint);
    EXPECT_GT(inkOf(icon.pixmap(QSize(24, 24), QIcon::Disabled), QColor(20, 200, 20)).inkedPixels, 20);
}

TEST(SymbolImage, HighDensityPixmapsKeepTheirLogicalSize)
{
    const QPixmap pixmap = SymbolImage::pixmap("terminal", QSize(20, 20), Qt::black, 2.0);
    EXPECT_EQ(pixmap.size(), QSize(40, 40));
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(20, 20));
}

} // namespace
} // namespace korvanta
