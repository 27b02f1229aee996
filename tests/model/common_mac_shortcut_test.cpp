#include "model/common_mac_shortcut.h"
#include "model/window_tiling_menu_command.h"

#include <gtest/gtest.h>

#include <QSet>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace korvanta {
namespace {

using M = ShortcutModifiers;

TEST(CommonMacShortcut, TableShape)
{
    const auto& all = CommonMacShortcut::all();
    ASSERT_EQ(all.size(), 83u);

    QSet<QString> ids;
    std::set<std::pair<std::uint16_t, std::int64_t>> combinations;
    std::map<std::string_view, int> perCategory;
    std::vector<std::string_view> categoriesInOrder;
    for (const auto& preset : all) {
        ids.insert(preset.id());
        combinations.insert({preset.keyCode, preset.modifiers.rawValue});
        ++perCategory[preset.category];
        if (categoriesInOrder.empty() || categoriesInOrder.back() != preset.category)
            categoriesInOrder.push_back(preset.category);
        SCOPED_TRACE(std::string(preset.title));
        const std::optional<int> expectedMinimum =
            preset.category == "Window Tiling" ? std::optional<int>(15) : std::nullopt;
        EXPECT_EQ(preset.minimumMacOSMajorVersion, expectedMinimum);
    }
    EXPECT_EQ(ids.size(), 83);
    EXPECT_EQ(combinations.size(), 83u);
    EXPECT_EQ(categoriesInOrder,
              std::vector<std::string_view>(CommonMacShortcut::categoryOrder.begin(),
                                            CommonMacShortcut::categoryOrder.end()));
    const std::map<std::string_view, int> expectedCounts{
        {"Editing", 12}, {"Windows & Apps", 12}, {"Window Tiling", 15}, {"System", 17},
        {"Navigation", 5}, {"Finder", 14}, {"Web & Tabs", 8},
    };
    EXPECT_EQ(perCategory, expectedCounts);
    EXPECT_TRUE(ids.contains(QStringLiteral("Editing.Copy")));
    EXPECT_TRUE(ids.contains(QStringLiteral("System.App Expos\u00e9")));
    EXPECT_TRUE(ids.contains(QStringLiteral("Window Tiling.Arrange Left & Right")));
}

TEST(CommonMacShortcut, SummariesAndTitles)
{
    const auto& all = CommonMacShortcut::all();
    EXPECT_EQ(all[1].title, "Copy");
    EXPECT_EQ(all[1].summary(), QStringLiteral("Ctrl+C"));
    EXPECT_EQ(all[24].title, "Fill Desktop");
    EXPECT_EQ(all[24].summary(), QStringLiteral("Super+Fn+F"));
    EXPECT_EQ(all[41].title, "Character Viewer (Fn/Globe)");
    EXPECT_EQ(all.back().title, "Previous Tab");
    EXPECT_EQ(all.back().summary(), QStringLiteral("Shift+Super+Tab"));

    struct Row {
        const char* name;
        std::uint16_t keyCode;
        M modifiers;
        std::optional<std::string_view> title;
    };
    const Row rows[] = {
        {"paste and match style", 9, M::command | M::option | M::shift, "Paste and Match Style"},
        {"missing shift", 9, M::command | M::option, std::nullopt},
        {"quick look", 49, M{}, "Quick Look"},
        {"app expose", 125, M::control, "App Expos\u00e9"},
        {"tiling ignores availability", 15, M{20}, "Return to Previous Size"},
        {"extra foreign bit", 8, M{1 | 32}, std::nullopt},
        {"no preset", 10, M::command, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommonMacShortcut::actionTitle(row.keyCode, row.modifiers), row.title);
    }
}

TEST(CommonMacShortcut, AvailabilityByMajorVersion)
{
    const auto& all = CommonMacShortcut::all();
    for (const auto& preset : all) {
        SCOPED_TRACE(std::string(preset.title));
        const bool tiling = preset.category == "Window Tiling";
        EXPECT_EQ(preset.isAvailable(13), !tiling);
        EXPECT_EQ(preset.isAvailable(14), !tiling);
        EXPECT_TRUE(preset.isAvailable(15));
        EXPECT_TRUE(preset.isAvailable(26));
        EXPECT_TRUE(preset.isAvailableOnCurrentSystem());
    }
    const std::vector<std::string_view> withoutTiling{
        "Editing", "Windows & Apps", "System", "Navigation", "Finder", "Web & Tabs",
    };
    EXPECT_EQ(CommonMacShortcut::availableCategoryOrder(14), withoutTiling);
    const std::vector<std::string_view> everyCategory(CommonMacShortcut::categoryOrder.begin(),
                                                      CommonMacShortcut::categoryOrder.end());
    EXPECT_EQ(CommonMacShortcut::availableCategoryOrder(15), everyCategory);
    EXPECT_EQ(CommonMacShortcut::availableCategoryOrder(), everyCategory);
}

TEST(WindowTilingMenuCommand, RawValues)
{
    using W = WindowTilingMenuCommand;
    const std::pair<W, std::string_view> rows[] = {
        {W::fill, "_zoomFill:"},
        {W::center, "_zoomCenter:"},
        {W::left, "_zoomLeft:"},
        {W::right, "_zoomRight:"},
        {W::top, "_zoomTop:"},
        {W::bottom, "_zoomBottom:"},
        {W::previousSize, "_zoomUntile:"},
        {W::leftAndRight, "_zoomLeftAndRight:"},
        {W::rightAndLeft, "_zoomRightAndLeft:"},
        {W::topAndBottom, "_zoomTopAndBottom:"},
        {W::bottomAndTop, "_zoomBottomAndTop:"},
        {W::leftAndQuarters, "_zoomLeftThreeUp:"},
        {W::rightAndQuarters, "_zoomRightThreeUp:"},
        {W::topAndQuarters, "_zoomTopThreeUp:"},
        {W::bottomAndQuarters, "_zoomBottomThreeUp:"},
    };
    ASSERT_EQ(allWindowTilingMenuCommands.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(std::string(rows[i].second));
        EXPECT_EQ(allWindowTilingMenuCommands[i], rows[i].first);
        EXPECT_EQ(rawValue(rows[i].first), rows[i].second);
        EXPECT_EQ(windowTilingMenuCommandFromRawValue(rows[i].second), rows[i].first);
    }
    EXPECT_FALSE(windowTilingMenuCommandFromRawValue("_zoomFill"));
    EXPECT_FALSE(windowTilingMenuCommandFromRawValue("_ZoomFill:"));
    EXPECT_FALSE(windowTilingMenuCommandFromRawValue("fill"));
}

TEST(WindowTilingMenuCommand, CombinationsAreTheTilingPresetsInOrder)
{
    std::vector<const CommonMacShortcut*> tilingPresets;
    for (const auto& preset : CommonMacShortcut::all()) {
        if (preset.category == "Window Tiling")
            tilingPresets.push_back(&preset);
    }
    ASSERT_EQ(tilingPresets.size(), windowTilingMenuCommandTable.size());
    for (std::size_t i = 0; i < tilingPresets.size(); ++i) {
        SCOPED_TRACE(std::string(tilingPresets[i]->title));
        EXPECT_EQ(windowTilingMenuCommandTable[i].keyCode, tilingPresets[i]->keyCode);
        EXPECT_EQ(windowTilingMenuCommandTable[i].modifiers, tilingPresets[i]->modifiers);
        EXPECT_EQ(windowTilingMenuCommandFromKey(tilingPresets[i]->keyCode, tilingPresets[i]->modifiers),
                  allWindowTilingMenuCommands[i]);
    }
}

TEST(WindowTilingMenuCommand, OnlyExactCombinationsNameACommand)
{
    using W = WindowTilingMenuCommand;
    struct Row {
        const char* name;
        std::uint16_t keyCode;
        M modifiers;
        std::optional<W> command;
    };
    const Row rows[] = {
        {"left half", 123, M::control | M::function, W::left},
        {"left and right", 123, M::control | M::shift | M::function, W::leftAndRight},
        {"left and quarters", 123, M{30}, W::leftAndQuarters},
        {"previous size", 15, M{20}, W::previousSize},
        {"control only", 123, M::control, std::nullopt},
        {"extra command bit", 123, M{21}, std::nullopt},
        {"extra foreign bit", 3, M{20 | 64}, std::nullopt},
        {"F arranged", 3, M{28}, std::nullopt},
        {"C quartered", 8, M{30}, std::nullopt},
        {"F plain", 3, M{}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(windowTilingMenuCommandFromKey(row.keyCode, row.modifiers), row.command);
    }
}

} // namespace
} // namespace korvanta
