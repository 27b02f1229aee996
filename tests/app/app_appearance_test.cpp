#include "app/app_appearance.h"
#include "app/app_appearance_setting.h"

#include "platform/defaults/user_defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(AppAppearanceTest, NamesTheThreeChoicesInTheOrderOfThePicker)
{
    static_assert(allAppAppearances.size() == appAppearanceTable.size());
    for (std::size_t i = 0; i < appAppearanceTable.size(); ++i)
        EXPECT_EQ(allAppAppearances[i], appAppearanceTable[i].value);

    struct Row {
        AppAppearance appearance;
        std::string_view raw;
        std::string_view title;
        std::string_view symbol;
        std::optional<QString> appearanceName;
    };
    const Row rows[] = {
        {AppAppearance::system, "system", "System", "circle.lefthalf.filled", std::nullopt},
        {AppAppearance::light, "light", "Light", "sun.max", QStringLiteral("aqua")},
        {AppAppearance::dark, "dark", "Dark", "moon", QStringLiteral("darkAqua")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(rawValue(row.appearance), row.raw);
        EXPECT_EQ(title(row.appearance), row.title);
        EXPECT_EQ(systemImage(row.appearance), row.symbol);
        EXPECT_EQ(appAppearanceFromRawValue(row.raw), row.appearance);
        const auto named = namedAppearance(row.appearance);
        EXPECT_EQ(named ? std::optional(named->name) : std::nullopt, row.appearanceName);
    }
}

TEST(AppAppearanceTest, LightAndDarkPaintTheWindowInOppositeColours)
{
    const QPalette light = namedAppearance(AppAppearance::light)->palette;
    const QPalette dark = namedAppearance(AppAppearance::dark)->palette;
    EXPECT_GT(light.color(QPalette::Window).lightness(), light.color(QPalette::WindowText).lightness());
    EXPECT_LT(dark.color(QPalette::Window).lightness(), dark.color(QPalette::WindowText).lightness());
    EXPECT_GT(light.color(QPalette::Base).lightness(), dark.color(QPalette::Base).lightness());
    EXPECT_FALSE(NamedAppearance::named(QStringLiteral("DarkAqua")));
}

class AppAppearanceSettingTest : public testing::Test {
protected:
    QTemporaryDir directory;
    UserDefaults defaults{QStringLiteral("appearance"), directory.path()};
};

TEST_F(AppAppearanceSettingTest, ReadsOnlyTheExactRawValuesAndOtherwiseFollowsTheSystem)
{
    EXPECT_EQ(AppAppearanceSetting::read(defaults), AppAppearance::system);
    struct Row {
        const char* name;
        UserDefaults::Value stored;
        AppAppearance read;
    };
    const Row rows[] = {
        {"light", QStringLiteral("light"), AppAppearance::light},
        {"dark", QStringLiteral("dark"), AppAppearance::dark},
        {"system", QStringLiteral("system"), AppAppearance::system},
        {"letter case", QStringLiteral("Dark"), AppAppearance::system},
        {"blank around", QStringLiteral(" dark"), AppAppearance::system},
        {"title", QStringLiteral("Light"), AppAppearance::system},
        {"other text", QStringLiteral("sepia"), AppAppearance::system},
        {"empty", QString(), AppAppearance::system},
        {"not a text", true, AppAppearance::system},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        defaults.setValue(QLatin1String(AppAppearanceSetting::storageKey), row.stored);
        EXPECT_EQ(AppAppearanceSetting::read(defaults), row.read);
        EXPECT_EQ(AppAppearanceSetting(defaults).appearance(), row.read);
    }
}

TEST_F(AppAppearanceSettingTest, StoresEachChoiceAtOnceAndAnnouncesChanges)
{
    EXPECT_STREQ(AppAppearanceSetting::storageKey, "appAppearance.v1");
    AppAppearanceSetting setting(defaults);
    QSignalSpy changes(&setting, &AppAppearanceSetting::appearanceChanged);

    setting.setAppearance(AppAppearance::dark);
    EXPECT_EQ(setting.appearance(), AppAppearance::dark);
    EXPECT_EQ(defaults.stringValue("appAppearance.v1"), QStringLiteral("dark"));
    EXPECT_EQ(UserDefaults(QStringLiteral("appearance"), directory.path()).stringValue("appAppearance.v1"),
              QStringLiteral("dark"));
    setting.setAppearance(AppAppearance::dark);
    setting.setAppearance(AppAppearance::system);
    EXPECT_EQ(defaults.stringValue("appAppearance.v1"), QStringLiteral("system"));
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0][0].value<AppAppearance>(), AppAppearance::dark);
    EXPECT_EQ(changes[1][0].value<AppAppearance>(), AppAppearance::system);
}

} // namespace
} // namespace korvanta
