#include "ui/app_theme.h"
#include "ui/editor_section_header.h"
#include "ui/inline_notice.h"
#include "ui/styled_label.h"
#include "ui/symbol_size.h"
#include "ui/system_gesture_warning_view.h"

#include "theme_palettes.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

const QString longDetail = QStringLiteral(
    "Four- and five-finger edge slides are harder to perform because every finger must begin inside the edge "
    "region. If recognition feels unreliable, use two or three fingers.");

// A page of a given width holding one view, laid out the way a form lays out
// its rows.
struct Page {
    explicit Page(int width)
    {
        page.resize(width, 600);
        layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    void show(QWidget* view)
    {
        layout->addWidget(view);
        layout->addStretch();
        page.show();
        layout->activate();
    }

    QWidget page;
    QVBoxLayout* layout = nullptr;
};

int wrappedHeight(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
}

TEST(InlineNotice, ALongDetailGrowsInHeightAndIsNeverCutShort)
{
    for (const int width : {220, 360, 700}) {
        SCOPED_TRACE(width);
        Page page(width);
        auto* notice = new InlineNotice(QStringLiteral("Limited edge space"), longDetail,
            QStringLiteral("info.circle.fill"), AppTheme::accent());
        page.show(notice);

        EXPECT_EQ(notice->width(), width);
        const QFont detailFont = AppTheme::font(TextStyle::caption1);
        const QFont titleFont = AppTheme::font(TextStyle::callout, {.weight = QFont::DemiBold});
        const int textWidth = width - 2 * InlineNotice::padding - symbolSize(titleFont) - InlineNotice::spacing;
        const int needed = 2 * InlineNotice::padding + QFontMetrics(titleFont).height() + InlineNotice::textSpacing
            + wrappedHeight(longDetail, detailFont, textWidth);
        EXPECT_GE(notice->height(), needed);
    }

    Page narrow(220);
    Page wide(700);
    auto* narrowNotice = new InlineNotice(QStringLiteral("T"), longDetail, QStringLiteral("pencil"), Qt::red);
    auto* wideNotice = new InlineNotice(QStringLiteral("T"), longDetail, QStringLiteral("pencil"), Qt::red);
    narrow.show(narrowNotice);
    wide.show(wideNotice);
    EXPECT_GT(narrowNotice->height(), wideNotice->height());
}

TEST(InlineNotice, PaintsAFaintFillAndOutlineOfItsTint)
{
    Page page(400);
    page.page.setPalette(testing::lightPalette());
    const QColor tint(255, 59, 48);
    auto* notice = new InlineNotice(QStringLiteral("Gesture conflict"), QStringLiteral("Short."),
        QStringLiteral("exclamationmark.octagon.fill"), tint);
    notice->setAutoFillBackground(true);
    page.show(notice);

    const QImage image = notice->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor background = testing::lightPalette().color(QPalette::Window);
    auto blend = [&](qreal opacity) {
        return QColor::fromRgbF(float(background.redF() * (1 - opacity) + tint.redF() * opacity),
            float(background.greenF() * (1 - opacity) + tint.greenF() * opacity),
            float(background.blueF() * (1 - opacity) + tint.blueF() * opacity));
    };
    // Inside the box, below the texts on the right: the fill alone.
    const QColor fill = image.pixelColor(int((notice->width() - 20) * ratio), int((notice->height() - 4) * ratio));
    const QColor expected = blend(InlineNotice::fillOpacity);
    EXPECT_NEAR(fill.red(), expected.red(), 3);
    EXPECT_NEAR(fill.green(), expected.green(), 3);
    EXPECT_NEAR(fill.blue(), expected.blue(), 3);
    // The outline, halfway down the left edge, is stronger than the fill.
    const QColor outline = image.pixelColor(0, int(notice->height() / 2 * ratio));
    EXPECT_LT(outline.green(), fill.green());
    // The corner lies outside the rounded box.
    EXPECT_EQ(image.pixelColor(0, 0), background);
}

TEST(NoticeViews, AScreenReaderMeetsEachAsOneElement)
{
    Page page(500);
    auto* header = new EditorSectionHeader(QStringLiteral("Gesture"),
        QStringLiteral("Choose the touchpad movement that triggers this rule."), QStringLiteral("hand.tap"));
    auto* notice = new InlineNotice(QStringLiteral("Choose a gesture type"),
        QStringLiteral("Select how this rule should be triggered to continue."), QStringLiteral("info.circle.fill"),
        AppTheme::accent());
    page.layout->addWidget(header);
    page.show(notice);

    struct Row {
        QWidget* view;
        QString name;
    };
    for (const Row& row : {Row{header, "Gesture, Choose the touchpad movement that triggers this rule."},
             Row{notice, "Choose a gesture type, Select how this rule should be triggered to continue."}}) {
        SCOPED_TRACE(row.name.toStdString());
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(row.view);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Name), row.name);
        // The symbol is not read out, and the texts are not read twice.
        EXPECT_EQ(element->childCount(), 0);
    }
}

TEST(EditorSectionHeader, KeepsItsLetterCaseAndLeavesRoomForTheSymbol)
{
    Page page(500);
    auto* header = new EditorSectionHeader(QStringLiteral("Details"),
        QStringLiteral("Name and identify this automation."), QStringLiteral("slider.horizontal.3"));
    page.show(header);

    EXPECT_EQ(header->title(), "Details");
    const QFont headline = AppTheme::font(TextStyle::headline);
    const QFont caption = AppTheme::font(TextStyle::caption1);
    EXPECT_GE(header->sizeHint().width(), EditorSectionHeader::symbolFrameWidth + EditorSectionHeader::spacing
            + QFontMetrics(caption).horizontalAdvance(header->subtitle()));
    // Two lines of text and the padding below them, give or take the rounding of a line.
    EXPECT_NEAR(header->height(), QFontMetrics(headline).height() + EditorSectionHeader::textSpacing
            + QFontMetrics(caption).height() + EditorSectionHeader::bottomPadding, 2);

    // The symbol is drawn in the accent colour inside its 20-point frame.
    const QImage image = header->grab().toImage();
    bool accentInFrame = false;
    bool accentOutside = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool accentLike = pixel.blue() > 180 && pixel.red() < 140 && pixel.alpha() > 100;
            const int point = int(x / image.devicePixelRatio());
            (point < EditorSectionHeader::symbolFrameWidth ? accentInFrame : accentOutside) |= accentLike;
        }
    }
    EXPECT_TRUE(accentInFrame);
    EXPECT_FALSE(accentOutside);
}

TEST(SystemGestureWarningView, ShowsTheWarningInOrangeOfTheAppearance)
{
    const SystemGestureWarning warning{"May conflict with Mission Control",
        "Swipe up with three fingers is also used by the system."};
    Page page(500);
    page.page.setPalette(testing::lightPalette());
    auto* view = new SystemGestureWarningView(warning);
    page.show(view);

    EXPECT_EQ(view->title(), "May conflict with Mission Control");
    EXPECT_EQ(view->detail(), "Swipe up with three fingers is also used by the system.");
    EXPECT_EQ(view->systemImage(), "exclamationmark.triangle.fill");
    EXPECT_EQ(view->color(), AppTheme::orange(testing::lightPalette()));

    page.page.setPalette(testing::darkPalette());
    EXPECT_EQ(view->color(), AppTheme::orange(testing::darkPalette()));

    view->setWarning({"Other", "Detail"});
    EXPECT_EQ(view->title(), "Other");
    EXPECT_EQ(view->color(), AppTheme::orange(testing::darkPalette()));
}

TEST(StyledLabel, ItsColourFollowsTheAppearanceOfTheWindow)
{
    Page page(400);
    page.page.setPalette(testing::lightPalette());
    auto* secondary = new StyledLabel(QStringLiteral("Optional."), TextStyle::caption1, {}, TextColour::secondary);
    auto* name = new StyledLabel(QStringLiteral("A name far too long for the width it is given in this row"),
        TextStyle::title2, {.weight = QFont::DemiBold}, TextColour::primary, StyledLabel::Lines::elide);
    page.layout->addWidget(secondary);
    page.show(name);
    EXPECT_EQ(secondary->palette().color(QPalette::WindowText), AppTheme::secondaryText(testing::lightPalette()));
    EXPECT_EQ(secondary->font().pointSizeF(), AppTheme::font(TextStyle::caption1).pointSizeF());

    page.page.setPalette(testing::darkPalette());
    EXPECT_EQ(secondary->palette().color(QPalette::WindowText), AppTheme::secondaryText(testing::darkPalette()));
    EXPECT_EQ(name->palette().color(QPalette::WindowText), AppTheme::primaryText(testing::darkPalette()));
    EXPECT_EQ(secondary->palette().color(QPalette::Window), testing::darkPalette().color(QPalette::Window));

    // One line, cut short with an ellipsis, the whole text kept for a screen reader.
    page.page.resize(200, 600);
    page.layout->activate();
    EXPECT_TRUE(name->text().endsWith(QStringLiteral("…")));
    EXPECT_EQ(name->accessibleName(), name->fullText());
}

} // namespace
} // namespace korvanta
