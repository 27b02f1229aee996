#include "platform/updates/appcast.h"
#include "platform/updates/version_comparison.h"

#include "qt_test_printers.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(VersionComparison, ComparesPartByPartWithNumbersAsNumbers)
{
    struct Row {
        const char* left;
        const char* right;
        std::strong_ordering expected;
    };
    const Row rows[] = {
        {"1.10", "1.9", std::strong_ordering::greater},
        {"2", "10", std::strong_ordering::less},
        {"1.0", "1.0", std::strong_ordering::equal},
        {"1.0", "1.0.0", std::strong_ordering::equal},
        {"1.0.1", "1.0", std::strong_ordering::greater},
        {"1.0b2", "1.0", std::strong_ordering::less},
        {"1.0b2", "1.0b10", std::strong_ordering::less},
        {"1.0.1", "1.0b1", std::strong_ordering::greater},
        {"1.0a1", "1.0b1", std::strong_ordering::less},
        {"007", "7", std::strong_ordering::equal},
        {"123456789012345678901234567890", "123456789012345678901234567889", std::strong_ordering::greater},
        {"", "1", std::strong_ordering::less},
        {"1..2", "1.2", std::strong_ordering::less},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.left) + " vs " + row.right);
        EXPECT_EQ(compareVersions(QString::fromLatin1(row.left), QString::fromLatin1(row.right)), row.expected);
        EXPECT_EQ(compareVersions(QString::fromLatin1(row.right), QString::fromLatin1(row.left)),
                  0 <=> (row.expected <=> 0));
    }
}

const QByteArray signature = QByteArray(64, '\x11').toBase64();

QByteArray feedWith(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Korvanta</title>" +
           items + "</channel></rss>";
}

QByteArray itemWith(const QByteArray& version, const QByteArray& enclosureAttributes, const QByteArray& extra = {})
{
    return "<item><title>Korvanta " + version + "</title><sparkle:version>" + version + "</sparkle:version>" +
           extra + "<enclosure " + enclosureAttributes + "/></item>";
}

QByteArray goodEnclosure(const QByteArray& name = "k.tar.gz")
{
    return "url=\"https://example.com/" + name + "\" length=\"1234\" type=\"application/octet-stream\" "
           "sparkle:edSignature=\"" + signature + "\"";
}

TEST(Appcast, ReadsEveryFieldOfAnItem)
{
    const auto items = parseAppcast(feedWith(
        "<item><title>Korvanta 1.2</title><pubDate>Sat, 19 Dec 2026 06:00:00 +0000</pubDate>"
        "<sparkle:version>12</sparkle:version><sparkle:shortVersionString>1.2</sparkle:shortVersionString>"
        "<description><![CDATA[<h2>New</h2><p>Faster & calmer.</p>]]></description>"
        "<sparkle:releaseNotesLink>https://example.com/notes/1.2.html</sparkle:releaseNotesLink>"
        "<enclosure " + goodEnclosure() + "/></item>"));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    const AppcastItem& item = items->front();
    EXPECT_EQ(item.title, QStringLiteral("Korvanta 1.2"));
    EXPECT_EQ(item.pubDate, QStringLiteral("Sat, 19 Dec 2026 06:00:00 +0000"));
    EXPECT_EQ(item.version, QStringLiteral("12"));
    EXPECT_EQ(item.displayVersion(), QStringLiteral("1.2"));
    EXPECT_EQ(item.description, QStringLiteral("<h2>New</h2><p>Faster & calmer.</p>"));
    EXPECT_EQ(item.releaseNotesLink, QUrl(QStringLiteral("https://example.com/notes/1.2.html")));
    EXPECT_EQ(item.enclosure.url, QUrl(QStringLiteral("https://example.com/k.tar.gz")));
    EXPECT_EQ(item.enclosure.length, 1234);
    EXPECT_EQ(item.enclosure.edSignature, QByteArray(64, '\x11'));
}

TEST(Appcast, LeavesOutItemsThatCannotBeFetchedAndVerifiedSafely)
{
    struct Row {
        const char* name;
        QByteArray item;
        bool kept;
    };
    const QByteArray url = "url=\"https://example.com/k.tar.gz\" ";
    const QByteArray sig = "sparkle:edSignature=\"" + signature + "\"";
    const std::vector<Row> rows = {
        {"complete", itemWith("2", goodEnclosure()), true},
        {"version on the enclosure",
         "<item><enclosure sparkle:version=\"2\" " + goodEnclosure() + "/></item>", true},
        {"plain http", itemWith("2", "url=\"http://example.com/k.tar.gz\" length=\"1\" " + sig), false},
        {"no length", itemWith("2", url + sig), false},
        {"zero length", itemWith("2", url + "length=\"0\" " + sig), false},
        {"negative length", itemWith("2", url + "length=\"-5\" " + sig), false},
        {"length beyond the limit", itemWith("2", url + "length=\"99999999999999\" " + sig), false},
        {"no signature", itemWith("2", url + "length=\"1\""), false},
        {"short signature",
         itemWith("2", url + "length=\"1\" sparkle:edSignature=\"" + QByteArray(63, 'x').toBase64() + "\""), false},
        {"signature not Base64", itemWith("2", url + "length=\"1\" sparkle:edSignature=\"***\""), false},
        {"no version", "<item><enclosure " + goodEnclosure() + "/></item>", false},
        {"overlong version", itemWith(QByteArray(65, '1'), goodEnclosure()), false},
        {"two enclosures", itemWith("2", goodEnclosure(), "<enclosure " + goodEnclosure("b") + "/>"), false},
        {"no enclosure", "<item><sparkle:version>2</sparkle:version></item>", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto items = parseAppcast(feedWith(row.item));
        ASSERT_TRUE(items);
        EXPECT_EQ(items->size(), row.kept ? 1u : 0u);
    }
}

TEST(Appcast, RefusesWhatIsNoFeed)
{
    const std::vector<std::pair<const char*, QByteArray>> rows = {
        {"empty", {}},
        {"not XML", "Service Unavailable"},
        {"another document", "<html><body>hello</body></html>"},
        {"cut short", feedWith(itemWith("2", goodEnclosure())).chopped(12)},
        {"no channel", "<rss version=\"2.0\"></rss>"},
        {"too large", feedWith(QByteArray(maximumFeedSize, ' '))},
        {"an entity that expands without end",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
         "<rss><channel><item><title>&f;&f;&f;&f;&f;&f;&f;&f;</title></item></channel></rss>"},
    };
    for (const auto& [name, xml] : rows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parseAppcast(xml));
    }
}

TEST(Appcast, TheNewestGreaterVersionWins)
{
    const auto items = parseAppcast(feedWith(itemWith("9", goodEnclosure("9")) + itemWith("12", goodEnclosure("12")) +
                                             itemWith("10", goodEnclosure("10")) + itemWith("1.5", goodEnclosure())));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 4u);
    const auto newest = newestItemAfter(*items, QStringLiteral("10"));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->version, QStringLiteral("12"));
    EXPECT_FALSE(newestItemAfter(*items, QStringLiteral("12")));
    EXPECT_FALSE(newestItemAfter(*items, QStringLiteral("13")));
}

} // namespace
} // namespace korvanta
