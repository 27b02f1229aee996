#pragma once

#include <QFont>

#include <array>
#include <optional>
#include <string_view>

namespace korvanta {

// The window's text styles, from the largest title to the smallest caption.
enum class TextStyle {
    largeTitle,
    title1,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption1,
    caption2,
};

// How one text style is drawn: its size as a share of the application font
// (the body style is the application font itself) and its natural weight.
struct TextStyleFont {
    TextStyle style;
    std::string_view name;
    double relativeSize;
    QFont::Weight weight;
};

// The one table of the window's text styles. The sizes keep the proportions
// of the desktop the window was designed on, where body text is 13 points.
inline constexpr std::array<TextStyleFont, 11> textStyleFonts{{
    {TextStyle::largeTitle, "largeTitle", 26.0 / 13.0, QFont::Normal},
    {TextStyle::title1, "title1", 22.0 / 13.0, QFont::Normal},
    {TextStyle::title2, "title2", 17.0 / 13.0, QFont::Normal},
    {TextStyle::title3, "title3", 15.0 / 13.0, QFont::Normal},
    {TextStyle::headline, "headline", 1.0, QFont::Bold},
    {TextStyle::body, "body", 1.0, QFont::Normal},
    {TextStyle::callout, "callout", 12.0 / 13.0, QFont::Normal},
    {TextStyle::subheadline, "subheadline", 11.0 / 13.0, QFont::Normal},
    {TextStyle::footnote, "footnote", 10.0 / 13.0, QFont::Normal},
    {TextStyle::caption1, "caption1", 10.0 / 13.0, QFont::Normal},
    {TextStyle::caption2, "caption2", 10.0 / 13.0, QFont::Normal},
}};

constexpr const TextStyleFont& textStyleFont(TextStyle style)
{
    for (const auto& entry : textStyleFonts) {
        if (entry.style == style)
            return entry;
    }
    return textStyleFonts[5];
}

constexpr std::string_view toString(TextStyle style)
{
    return textStyleFont(style).name;
}

// What a view asks of a text style beyond its natural form.
struct TextStyleOptions {
    std::optional<QFont::Weight> weight;
    // Digits of equal width, so that counts and times do not shift as they change.
    bool monospacedDigits = false;
    double tracking = 0; // points between letters, added to the font's own
};

} // namespace korvanta
