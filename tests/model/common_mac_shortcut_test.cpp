#include "model/common_mac_shortcut.h"
#include "model/shortcut_key.h"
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

TEST(CommonMacShortcut, EveryPresetIsItsLinuxCombination)
{
    struct Row {
        std::string_view category;
        std::string_view title;
        QString summary;
    };
    // Every offered preset in menu order, with the keys it stores as the
    // window writes them.
    const Row rows[] = {
        {"Editing", "Cut", "Ctrl+X"},
        {"Editing", "Copy", "Ctrl+C"},
        {"Editing", "Paste", "Ctrl+V"},
        {"Editing", "Undo", "Ctrl+Z"},
        {"Editing", "Redo", "Ctrl+Shift+Z"},
        {"Editing", "Select All", "Ctrl+A"},
        {"Editing", "Find", "Ctrl+F"},
        {"Editing", "Find Next", "Ctrl+G"},
        {"Editing", "Save", "Ctrl+S"},
        {"Editing", "Open", "Ctrl+O"},
        {"Editing", "Print", "Ctrl+P"},
        {"Windows & Apps", "New Window", "Ctrl+N"},
        {"Windows & Apps", "Close Window", "Alt+F4"},
        {"Windows & Apps", "Minimize Window", "Super+H"},
        {"Windows & Apps", "Quit App", "Ctrl+Q"},
        {"Windows & Apps", "App Settings", "Ctrl+,"},
        {"Windows & Apps", "Toggle Full Screen", "F11"},
        {"Windows & Apps", "Switch App", "Alt+Tab"},
        {"Windows & Apps", "Next App Window", "Alt+`"},
        {"Window Tiling", "Fill Desktop", "Super+\u2191"},
        {"Window Tiling", "Center Window", "Alt+Super+C"},
        {"Window Tiling", "Tile Left Half", "Super+\u2190"},
        {"Window Tiling", "Tile Right Half", "Super+\u2192"},
        {"Window Tiling", "Tile Top Half", "Alt+Super+\u2191"},
        {"Window Tiling", "Tile Bottom Half", "Alt+Super+\u2193"},
        {"Window Tiling", "Return to Previous Size", "Super+\u2193"},
        {"Window Tiling", "Arrange Left & Right", "Shift+Super+\u2190"},
        {"Window Tiling", "Arrange Right & Left", "Shift+Super+\u2192"},
        {"Window Tiling", "Arrange Top & Bottom", "Shift+Super+\u2191"},
        {"Window Tiling", "Arrange Bottom & Top", "Shift+Super+\u2193"},
        {"Window Tiling", "Left & Two Quarters", "Alt+Shift+Super+\u2190"},
        {"Window Tiling", "Right & Two Quarters", "Alt+Shift+Super+\u2192"},
        {"Window Tiling", "Top & Two Quarters", "Alt+Shift+Super+\u2191"},
        {"Window Tiling", "Bottom & Two Quarters", "Alt+Shift+Super+\u2193"},
        {"System", "Run Command", "Alt+F2"},
        {"System", "Activities Overview", "Alt+F1"},
        {"System", "Show Applications", "Super+A"},
        {"System", "Show Notifications", "Super+V"},
        {"System", "Show Desktop", "Super+D"},
        {"System", "Lock Screen", "Super+L"},
        {"System", "Force Quit", "Ctrl+Alt+Escape"},
        {"System", "Screenshot Screen", "Print"},
        {"System", "Screenshot Selection", "Shift+Super+Print"},
        {"System", "Screenshot Window", "Alt+Print"},
        {"Navigation", "Page Up", "Fn+\u2191"},
        {"Navigation", "Page Down", "Fn+\u2193"},
        {"Navigation", "Home", "Fn+\u2190"},
        {"Navigation", "End", "Fn+\u2192"},
        {"Files", "New Folder", "Ctrl+Shift+N"},
        {"Files", "Move to Trash", "Delete"},
        {"Files", "Open Home Folder", "Super+E"},
        {"Files", "Properties", "Alt+Return"},
        {"Web & Tabs", "New Tab", "Ctrl+T"},
        {"Web & Tabs", "Reopen Closed Tab", "Ctrl+Shift+T"},
        {"Web & Tabs", "Reload", "Ctrl+R"},
        {"Web & Tabs", "Focus Address Bar", "Ctrl+L"},
        {"Web & Tabs", "Back", "Alt+\u2190"},
        {"Web & Tabs", "Forward", "Alt+\u2192"},
        {"Web & Tabs", "Next Tab", "Ctrl+Tab"},
        {"Web & Tabs", "Previous Tab", "Ctrl+Shift+Tab"},
    };
    const auto& all = CommonMacShortcut::all();
    ASSERT_EQ(all.size(), std::size(rows));
    std::set<std::uint16_t> offeredKeys;
    for (const auto& choice : ShortcutKey::choices)
        offeredKeys.insert(choice.keyCode);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(std::string(rows[i].title));
        EXPECT_EQ(all[i].category, rows[i].category);
        EXPECT_EQ(all[i].title, rows[i].title);
        EXPECT_EQ(all[i].summary(), rows[i].summary);
        EXPECT_TRUE(offeredKeys.contains(all[i].keyCode)) << "the Key pop-up shows the preset's key";
        EXPECT_EQ(CommonMacShortcut::actionTitle(all[i].keyCode, all[i].modifiers), rows[i].title)
            << "no earlier preset has the same keys";
        EXPECT_EQ(all[i].requiredFeature.has_value(), all[i].category == "Window Tiling");
    }

    // The stored form of a rule is unchanged: key code 8 with command is Ctrl+C.
    EXPECT_EQ(all[1].keyCode, 8);
    EXPECT_EQ(all[1].modifiers, M::command);
    EXPECT_EQ(all[1].id(), QStringLiteral("Editing.Copy"));
    EXPECT_EQ(CommonMacShortcut::actionTitle(8, M::command), "Copy");
}

TEST(CommonMacShortcut, CategoriesAndTitlesByKeys)
{
    QSet<QString> ids;
    std::vector<std::string_view> categoriesInOrder;
    for (const auto& preset : CommonMacShortcut::all()) {
        ids.insert(preset.id());
        if (categoriesInOrder.empty() || categoriesInOrder.back() != preset.category)
            categoriesInOrder.push_back(preset.category);
    }
    EXPECT_EQ(ids.size(), qsizetype(CommonMacShortcut::all().size()));
    EXPECT_EQ(categoriesInOrder,
              std::vector<std::string_view>(CommonMacShortcut::categoryOrder.begin(),
                                            CommonMacShortcut::categoryOrder.end()));

    struct Row {
        const char* name;
        std::uint16_t keyCode;
        M modifiers;
        std::optional<std::string_view> title;
    };
    const Row rows[] = {
        {"reopen closed tab", 17, M::command | M::shift, "Reopen Closed Tab"},
        {"missing shift", 17, M::shift, std::nullopt},
        {"a screenshot without modifiers", 105, M{}, "Screenshot Screen"},
        {"switch app", 48, M::option, "Switch App"},
        {"the Mac's app switcher", 48, M::command | M::option, std::nullopt},
        {"tiling ignores availability", 125, M::control, "Return to Previous Size"},
        {"extra foreign bit", 8, M{1 | 32}, std::nullopt},
        {"no preset", 10, M::command, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommonMacShortcut::actionTitle(row.keyCode, row.modifiers), row.title);
    }
}

TEST(CommonMacShortcut, TilingIsOfferedWhereTheDesktopTiles)
{
    const DesktopFeatures withoutTiling{};
    const DesktopFeatures withTiling{.windowTiling = true};
    for (const auto& preset : CommonMacShortcut::all()) {
        SCOPED_TRACE(std::string(preset.title));
        const bool tiling = preset.category == "Window Tiling";
        EXPECT_EQ(preset.isAvailable(withoutTiling), !tiling);
        EXPECT_TRUE(preset.isAvailable(withTiling));
        EXPECT_TRUE(preset.isAvailableOnCurrentSystem()) << "this desktop tiles through the window manager";
    }
    const std::vector<std::string_view> sixCategories{
        "Editing", "Windows & Apps", "System", "Navigation", "Files", "Web & Tabs",
    };
    EXPECT_EQ(CommonMacShortcut::availableCategoryOrder(withoutTiling), sixCategories);
    const std::vector<std::string_view> everyCategory(CommonMacShortcut::categoryOrder.begin(),
                                                      CommonMacShortcut::categoryOrder.end());
    EXPECT_EQ(CommonMacShortcut::availableCategoryOrder(withTiling), everyCategory);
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
        {"left half", 123, M::control, W::left},
        {"left and right", 123, M::control | M::shift, W::leftAndRight},
        {"left and quarters", 123, M::option | M::control | M::shift, W::leftAndQuarters},
        {"previous size", 125, M::control, W::previousSize},
        {"center", 8, M::option | M::control, W::center},
        {"the Mac's tiling keys", 123, M::control | M::function, std::nullopt},
        {"alt only", 123, M::option, std::nullopt},
        {"extra command bit", 123, M{5}, std::nullopt},
        {"extra foreign bit", 126, M{4 | 64}, std::nullopt},
        {"C with Super alone", 8, M::control, std::nullopt},
        {"C plain", 8, M{}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(windowTilingMenuCommandFromKey(row.keyCode, row.modifiers), row.command);
    }
}

} // namespace
} // namespace korvanta
