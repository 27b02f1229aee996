// Every text and control outline of the window reaches the WCAG AA contrast
// in both appearances: 4.5:1 for text, 3:1 for the outline of a control.
// Ratios are computed as WCAG defines them, a translucent colour first laid
// over what it is drawn on.

#include "ui/app_theme.h"
#include "ui/styled_label.h"
#include "ui/window_style.h"

#include "theme_palettes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace korvanta {
namespace {

constexpr double textContrast = 4.5;
constexpr double outlineContrast = 3.0;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor over(const QColor& top, const QColor& bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

double contrast(const QColor& foreground, const QColor& background)
{
    const double front = luminance(over(foreground, background));
    const double back = luminance(background);
    return (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
}

using Colour = std::function<QColor(const QPalette&)>;

Colour role(QPalette::ColorRole colourRole)
{
    return [colourRole](const QPalette& palette) { return palette.color(QPalette::Active, colourRole); };
}

struct Pair {
    const char* name;
    Colour foreground;
    Colour background;
    double minimum;
};

const Pair pairs[] = {
    {"text on the page", role(QPalette::WindowText), role(QPalette::Window), textContrast},
    {"text in a field", role(QPalette::Text), role(QPalette::Base), textContrast},
    {"text on a card", role(QPalette::WindowText), role(QPalette::Base), textContrast},
    {"a button's title", role(QPalette::ButtonText), role(QPalette::Button), textContrast},
    {"a placeholder in a field", role(QPalette::PlaceholderText), role(QPalette::Base), textContrast},
    {"a tool tip", role(QPalette::ToolTipText), role(QPalette::ToolTipBase), textContrast},
    {"secondary text on the page", AppTheme::secondaryText, role(QPalette::Window), textContrast},
    {"secondary text on a card", AppTheme::secondaryText, role(QPalette::Base), textContrast},
    {"a selected row's text", [](const QPalette& p) { return AppTheme::tinted(p).color(QPalette::HighlightedText); },
     [](const QPalette& p) { return AppTheme::tinted(p).color(QPalette::Highlight); }, textContrast},
    {"a link on the page", [](const QPalette& p) { return AppTheme::tinted(p).color(QPalette::Link); },
     role(QPalette::Window), textContrast},
    {"a link on a card", [](const QPalette& p) { return AppTheme::tinted(p).color(QPalette::Link); },
     role(QPalette::Base), textContrast},
    {"a prominent button's title", [](const QPalette&) { return QColor(Qt::white); },
     [](const QPalette&) { return AppTheme::accentFill(); }, textContrast},
    {"the chosen segment's title", [](const QPalette&) { return QColor(Qt::white); },
     [](const QPalette&) { return AppTheme::accentFill(); }, textContrast},
    {"a destructive button's title", AppTheme::destructiveText, role(QPalette::Button), textContrast},
    {"a destructive title on an alert", AppTheme::destructiveText, role(QPalette::Window), textContrast},
    {"the shell commands' status on the page", AppTheme::orangeText, role(QPalette::Window), textContrast},
    {"the shell commands' status on a card", AppTheme::orangeText, role(QPalette::Base), textContrast},
    {"a login item error on the page", AppTheme::redText, role(QPalette::Window), textContrast},
    {"a login item error on a card", AppTheme::redText, role(QPalette::Base), textContrast},
    {"a rule's active status on the page", [](const QPalette& p) { return colourOf(TextColour::green, p); },
     role(QPalette::Window), textContrast},
    {"a rule's active status on a card", [](const QPalette& p) { return colourOf(TextColour::green, p); },
     role(QPalette::Base), textContrast},
    {"accent text on the page", AppTheme::accentText, role(QPalette::Window), textContrast},
    {"accent text on a card", AppTheme::accentText, role(QPalette::Base), textContrast},
    {"the gesture test's badge on its faint accent", AppTheme::accentText,
     [](const QPalette& p) {
         QColor fill = AppTheme::accent();
         fill.setAlphaF(0.1f);
         return over(fill, p.color(QPalette::Active, QPalette::Window));
     },
     textContrast},
    {"an outline against a field", WindowStyle::outline, role(QPalette::Base), outlineContrast},
    {"an outline against the page", WindowStyle::outline, role(QPalette::Window), outlineContrast},
};

struct Look {
    const char* name;
    QPalette palette;
};

std::vector<Look> looks()
{
    return {{"light", testing::lightPalette()}, {"dark", testing::darkPalette()}};
}

TEST(WindowContrast, EveryTextAndOutlineReachesAAInBothAppearances)
{
    for (const Look& look : looks()) {
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(std::string(look.name) + ": " + pair.name);
            const QColor background = pair.background(look.palette);
            EXPECT_GE(contrast(pair.foreground(look.palette), background), pair.minimum)
                << pair.foreground(look.palette).name(QColor::HexArgb).toStdString() << " on "
                << background.name().toStdString();
        }
    }
}

// The strongest contrast against `background` among the pixels of `image`
// in `area`: an outline drawn anywhere in it is found.
double strongestContrast(const QImage& image, const QRect& area, const QColor& background)
{
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), background));
    }
    return best;
}

// Fields and boxes as the style draws them: the outline, wherever it falls on
// the left edge, stands out from the field and from the page.
TEST(WindowContrast, FieldAndBoxOutlinesAsDrawnStandOutFromTheFieldAndThePage)
{
    WindowStyle::install();
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        QWidget page;
        page.setPalette(look.palette);
        page.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&page);
        auto* field = new QLineEdit;
        auto* box = new QCheckBox(QStringLiteral("Shift"));
        layout->addWidget(field);
        layout->addWidget(box);
        page.resize(240, 100);
        page.show();

        const QImage fieldImage = field->grab().toImage();
        const QRect fieldEdge(0, field->height() / 2, 3, 1);
        EXPECT_GE(strongestContrast(fieldImage, fieldEdge, look.palette.color(QPalette::Base)), outlineContrast);
        EXPECT_GE(strongestContrast(fieldImage, fieldEdge, look.palette.color(QPalette::Window)), outlineContrast);

        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QImage boxImage = box->grab().toImage();
        const QRect boxEdge(indicator.left(), indicator.center().y(), 3, 1);
        EXPECT_GE(strongestContrast(boxImage, boxEdge, look.palette.color(QPalette::Base)), outlineContrast);
        EXPECT_GE(strongestContrast(boxImage, boxEdge, look.palette.color(QPalette::Window)), outlineContrast);
    }
}

} // namespace
} // namespace korvanta
