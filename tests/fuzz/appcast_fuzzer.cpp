// The update feed as any bytes: every item kept is one that could be fetched
// and verified safely, and the versions order consistently.
#include "fuzz_input.h"
#include "platform/updates/appcast.h"
#include "platform/updates/version_comparison.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto items = parseAppcast(bytes);
    if (!items)
        return 0;

    for (const AppcastItem& item : *items) {
        FUZZ_REQUIRE(item.enclosure.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0);
        FUZZ_REQUIRE(!item.enclosure.url.host().isEmpty());
        FUZZ_REQUIRE(item.enclosure.length > 0 && item.enclosure.length <= maximumDownloadSize);
        FUZZ_REQUIRE(item.enclosure.edSignature.size() == 64);
        FUZZ_REQUIRE(!item.version.isEmpty() && item.version.size() <= maximumVersionLength);
        FUZZ_REQUIRE(item.shortVersionString.size() <= maximumVersionLength);
        FUZZ_REQUIRE(compareVersions(item.version, item.version) == 0);
    }
    for (const AppcastItem& current : *items) {
        const auto newest = newestItemAfter(*items, current.version);
        if (!newest)
            continue;
        FUZZ_REQUIRE(compareVersions(newest->version, current.version) > 0);
        for (const AppcastItem& other : *items) {
            FUZZ_REQUIRE(compareVersions(other.version, newest->version) <= 0 ||
                         compareVersions(other.version, current.version) <= 0);
            FUZZ_REQUIRE((compareVersions(other.version, current.version) < 0) ==
                         (compareVersions(current.version, other.version) > 0));
        }
    }
    return 0;
}
