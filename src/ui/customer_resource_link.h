#pragma once

#include "model/enum_table.h"

#include <QUrl>

#include <array>
#include <optional>
#include <string_view>

namespace korvanta {

class AppBundle;

// The maker's pages that the settings page links to, in the order of its rows.
enum class CustomerResourceLink { eula, privacy, refunds, support };

struct CustomerResourceLinkEntry {
    EnumEntry<CustomerResourceLink> names;
    std::string_view systemImage;
    // The page below the web site's root; not always the raw value.
    std::string_view pageName;
};

inline constexpr std::array<CustomerResourceLinkEntry, 4> customerResourceLinkTable{{
    {{CustomerResourceLink::eula, "eula", "End User License Agreement"}, "doc.text", "eula.html"},
    {{CustomerResourceLink::privacy, "privacy", "Privacy Policy"}, "hand.raised", "privacy.html"},
    {{CustomerResourceLink::refunds, "refunds", "Refund Policy"}, "arrow.uturn.backward.circle", "refund.html"},
    {{CustomerResourceLink::support, "support", "Support"}, "questionmark.circle", "support.html"},
}};

inline constexpr std::array<CustomerResourceLink, 4> allCustomerResourceLinks{
    CustomerResourceLink::eula, CustomerResourceLink::privacy, CustomerResourceLink::refunds,
    CustomerResourceLink::support};

constexpr const CustomerResourceLinkEntry& entryOf(CustomerResourceLink link)
{
    return customerResourceLinkTable[static_cast<std::size_t>(link)];
}

constexpr std::string_view rawValue(CustomerResourceLink link) { return entryOf(link).names.rawValue; }
constexpr std::string_view title(CustomerResourceLink link) { return entryOf(link).names.title; }
constexpr std::string_view systemImage(CustomerResourceLink link) { return entryOf(link).systemImage; }
constexpr std::string_view pageName(CustomerResourceLink link) { return entryOf(link).pageName; }

// Exactly the four raw values, letter case included.
constexpr std::optional<CustomerResourceLink> customerResourceLinkFromRawValue(std::string_view raw)
{
    for (const auto& entry : customerResourceLinkTable) {
        if (entry.names.rawValue == raw)
            return entry.names.value;
    }
    return std::nullopt;
}

namespace CustomerResourceLinks {

// The information key that holds the root of the maker's web site.
inline constexpr const char* websiteKey = "KorvantaWebsiteURL";

// The web site's root from the program's information: an https address with a
// host, ending in a slash, with no query or fragment. Anything else gives
// none, so that a page name appended to it can only name a page of that site.
std::optional<QUrl> websiteRoot(const AppBundle& bundle);

// The page's address: the root followed directly by the page name.
QUrl url(CustomerResourceLink link, const QUrl& websiteRoot);

} // namespace CustomerResourceLinks

} // namespace korvanta
