#include "platform/bundle/app_bundle.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(AppBundle, ReadsOnlyValuesOfTheAskedType)
{
    const AppBundle bundle(QVariantMap{
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2")},
        {QStringLiteral("CFBundleVersion"), 7},
        {QStringLiteral("KorvantaWindowCloseTest"), QStringLiteral("true")},
        {QStringLiteral("Flag"), true},
    });
    EXPECT_EQ(bundle.stringValue(QStringLiteral("CFBundleShortVersionString")), QStringLiteral("1.2"));
    EXPECT_FALSE(bundle.stringValue(QStringLiteral("CFBundleVersion")));
    EXPECT_TRUE(bundle.value(QStringLiteral("CFBundleVersion")));
    EXPECT_FALSE(bundle.boolValue(QStringLiteral("KorvantaWindowCloseTest")));
    EXPECT_EQ(bundle.boolValue(QStringLiteral("Flag")), true);
    EXPECT_FALSE(bundle.value(QStringLiteral("SUFeedURL")));
}

TEST(AppBundle, TheProgramsOwnDictionaryCarriesItsVersion)
{
    const AppBundle& bundle = AppBundle::main();
    EXPECT_EQ(bundle.stringValue(QStringLiteral("CFBundleShortVersionString")), QStringLiteral(KORVANTA_EXPECTED_VERSION));
    EXPECT_TRUE(bundle.stringValue(QStringLiteral("CFBundleVersion")));
    EXPECT_EQ(bundle.stringValue(QStringLiteral("KorvantaWebsiteURL")), QStringLiteral(KORVANTA_EXPECTED_WEBSITE));
    EXPECT_FALSE(bundle.boolValue(QStringLiteral("KorvantaWindowCloseTest")).value_or(false));
}

} // namespace
} // namespace korvanta
