#include "platform/accessibility/window_tiling_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvanta {

void PrintTo(const WindowRect& r, std::ostream* os)
{
    *os << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {

TEST(WindowTilingLayout, PlacesEveryArrangementWithinTheWorkArea)
{
    // An odd-sized work area off the origin: panes must still meet exactly.
    const WindowRect area{10, 24, 1001, 701};
    const WindowRect left{10, 24, 500, 701}, right{510, 24, 501, 701};
    const WindowRect top{10, 24, 1001, 350}, bottom{10, 374, 1001, 351};
    const WindowRect topLeft{10, 24, 500, 350}, topRight{510, 24, 501, 350};
    const WindowRect bottomLeft{10, 374, 500, 351}, bottomRight{510, 374, 501, 351};
    struct Row {
        const char* identifier;
        std::vector<WindowRect> frames;
    };
    const Row rows[] = {
        {"_zoomFill:", {area}},
        {"_zoomCenter:", {{310, 224, 400, 300}}},
        {"_zoomLeft:", {left}},
        {"_zoomRight:", {right}},
        {"_zoomTop:", {top}},
        {"_zoomBottom:", {bottom}},
        {"_zoomUntile:", {}},
        {"_zoomLeftAndRight:", {left, right}},
        {"_zoomRightAndLeft:", {right, left}},
        {"_zoomTopAndBottom:", {top, bottom}},
        {"_zoomBottomAndTop:", {bottom, top}},
        {"_zoomLeftThreeUp:", {left, topRight, bottomRight}},
        {"_zoomRightThreeUp:", {right, topLeft, bottomLeft}},
        {"_zoomTopThreeUp:", {top, bottomLeft, bottomRight}},
        {"_zoomBottomThreeUp:", {bottom, topLeft, topRight}},
    };
    ASSERT_EQ(std::size(rows), WindowTilingLayout::menuIdentifiers.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].identifier);
        EXPECT_EQ(WindowTilingLayout::menuIdentifiers[i], rows[i].identifier);
        EXPECT_EQ(WindowTilingLayout::frames(int(i), area, {0, 0, 400, 300}), rows[i].frames);
    }
    EXPECT_EQ(WindowTilingLayout::menuIdentifiers[WindowTilingLayout::previousSizeItem], "_zoomUntile:");
}

TEST(WindowTilingLayout, CentringAWindowLargerThanTheWorkAreaShrinksItToFit)
{
    const std::vector<WindowRect> centred{{0, 50, 800, 500}};
    EXPECT_EQ(WindowTilingLayout::frames(1, {0, 0, 800, 600}, {50, 50, 1200, 500}), centred);
    EXPECT_TRUE(WindowTilingLayout::frames(15, {0, 0, 800, 600}, {}).empty());
}

} // namespace
} // namespace korvanta
