#include "platform/bundle/app_bundle.h"
#include "ui/customer_resource_link.h"
#include "ui/settings_value_format.h"
#include "ui/tap_waiting_interval_index.h"
#include "ui/version_line.h"

#include "qt_test_printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvanta {
namespace {

TEST(SettingsValueFormat, FollowsTheLocalesDecimalSeparator)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(SettingsValueFormat::duration(1.5, english), QStringLiteral("1.5 s"));
    EXPECT_EQ(SettingsValueFormat::duration(5.0, english), QStringLiteral("5.0 s"));
    EXPECT_EQ(SettingsValueFormat::duration(1.5, german), QStringLiteral("1,5 s"));
    EXPECT_EQ(SettingsValueFormat::durationForAccessibility(1.5, english), QStringLiteral("1.5 seconds"));
    EXPECT_EQ(SettingsValueFormat::durationForAccessibility(0.5, german), QStringLiteral("0,5 seconds"));
    EXPECT_EQ(SettingsValueFormat::percentage(0.62, english), QStringLiteral("62%"));
    EXPECT_EQ(SettingsValueFormat::percentage(0.5, english), QStringLiteral("50%"));
    EXPECT_EQ(SettingsValueFormat::percentage(0.25, english), QStringLiteral("25%"));
    EXPECT_EQ(SettingsValueFormat::percentage(0.9, english), QStringLiteral("90%"));
}

TEST(TapWaitingIntervalIndex, RoundsHalvesAwayFromZeroAndHoldsToTheEnds)
{
    struct Row {
        double position;
        TapWaitingInterval interval;
    };
    const Row rows[] = {
        {0.0, TapWaitingInterval::veryShort},
        {2.0, TapWaitingInterval::standard},
        {2.5, TapWaitingInterval::long_},
        {2.49, TapWaitingInterval::standard},
        {0.5, TapWaitingInterval::short_},
        {-0.4, TapWaitingInterval::veryShort},
        {-3.0, TapWaitingInterval::veryShort},
        {4.0, TapWaitingInterval::veryLong},
        {7.0, TapWaitingInterval::veryLong},
        {std::numeric_limits<double>::infinity(), TapWaitingInterval::veryLong},
        {std::numeric_limits<double>::quiet_NaN(), TapWaitingInterval::veryShort},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(TapWaitingIntervalIndex::intervalAt(row.position), row.interval);
    }
    for (std::size_t index = 0; index < allTapWaitingIntervals.size(); ++index)
        EXPECT_EQ(TapWaitingIntervalIndex::of(allTapWaitingIntervals[index]), double(index));
}

TEST(CustomerResourceLink, NamesItsPagesBelowTheWebsitesRoot)
{
    const QUrl root(QStringLiteral("https://example.com/korvanta/"));
    struct Row {
        CustomerResourceLink link;
        const char* raw;
        const char* title;
        const char* symbol;
        const char* address;
    };
    const Row rows[] = {
        {CustomerResourceLink::eula, "eula", "End User License Agreement", "doc.text",
         "https://example.com/korvanta/eula.html"},
        {CustomerResourceLink::privacy, "privacy", "Privacy Policy", "hand.raised",
         "https://example.com/korvanta/privacy.html"},
        {CustomerResourceLink::refunds, "refunds", "Refund Policy", "arrow.uturn.backward.circle",
         "https://example.com/korvanta/refund.html"},
        {CustomerResourceLink::support, "support", "Support", "questionmark.circle",
         "https://example.com/korvanta/support.html"},
    };
    ASSERT_EQ(std::size(rows), allCustomerResourceLinks.size());
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allCustomerResourceLinks[index], row.link);
        EXPECT_EQ(rawValue(row.link), row.raw);
        EXPECT_EQ(title(row.link), row.title);
        EXPECT_EQ(systemImage(row.link), row.symbol);
        EXPECT_EQ(customerResourceLinkFromRawValue(row.raw), row.link);
        EXPECT_EQ(CustomerResourceLinks::url(row.link, root).toString(), QString::fromLatin1(row.address));
    }
    EXPECT_FALSE(customerResourceLinkFromRawValue("refund"));
    EXPECT_FALSE(customerResourceLinkFromRawValue("Support"));
}

TEST(CustomerResourceLink, TakesOnlyAnHttpsRootEndingInASlashAsTheWebsite)
{
    struct Row {
        const char* name;
        QVariant value;
        std::optional<QString> root;
    };
    const Row rows[] = {
        {"a site's root", QStringLiteral("https://example.com/"), QStringLiteral("https://example.com/")},
        {"a folder of a site", QStringLiteral("https://example.com/k/"), QStringLiteral("https://example.com/k/")},
        {"the scheme in capitals", QStringLiteral("HTTPS://example.com/"), QStringLiteral("https://example.com/")},
        {"no closing slash", QStringLiteral("https://example.com/k"), std::nullopt},
        {"plain http", QStringLiteral("http://example.com/"), std::nullopt},
        {"no host", QStringLiteral("https:///k/"), std::nullopt},
        {"a query", QStringLiteral("https://example.com/?page="), std::nullopt},
        {"a fragment", QStringLiteral("https://example.com/#"), std::nullopt},
        {"not a text", QVariant(42), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AppBundle bundle(QVariantMap{{QString::fromLatin1(CustomerResourceLinks::websiteKey), row.value}});
        const auto root = CustomerResourceLinks::websiteRoot(bundle);
        EXPECT_EQ(root ? std::optional(root->toString()) : std::nullopt, row.root);
    }
    EXPECT_FALSE(CustomerResourceLinks::websiteRoot(AppBundle(QVariantMap{})));
}

TEST(CustomerResourceLink, TheProgramsOwnBuildNamesItsWebsite)
{
    EXPECT_TRUE(CustomerResourceLinks::websiteRoot(AppBundle::main()));
}

TEST(VersionLine, ShowsTheBuildOnlyWhereItDiffersFromTheVersion)
{
    struct Row {
        const char* name;
        QVariantMap information;
        const char* line;
    };
    const QString version = QStringLiteral("CFBundleShortVersionString");
    const QString build = QStringLiteral("CFBundleVersion");
    const Row rows[] = {
        {"version and build", {{version, QStringLiteral("2.1")}, {build, QStringLiteral("57")}}, "Korvanta 2.1 (57)"},
        {"a build equal to the version", {{version, QStringLiteral("2.1")}, {build, QStringLiteral("2.1")}},
         "Korvanta 2.1"},
        {"no version", {{build, QStringLiteral("57")}}, "Korvanta Unknown (57)"},
        {"a version that is no text", {{version, 2.1}, {build, QStringLiteral("57")}}, "Korvanta Unknown (57)"},
        {"a build that is no text", {{version, QStringLiteral("2.1")}, {build, 57}}, "Korvanta 2.1"},
        {"nothing", {}, "Korvanta Unknown"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(versionLine(AppBundle(row.information)), QString::fromUtf8(row.line));
    }
}

} // namespace
} // namespace korvanta
