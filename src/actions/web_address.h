#pragma once

#include <QString>
#include <QUrl>

#include <variant>

namespace korvanta {

// Why a web address action opens nothing.
enum class WebAddressProblem {
    notAnAddress,      // the text does not parse as an address
    noScheme,          // a bare host or path, such as "example.org/docs"
    unsupportedScheme, // a scheme other than http and https
};

// What an openURL action does with its text, taken exactly as typed: the
// address it opens in the web browser, or why it opens nothing. The action
// executor opens by this, and the web address editor tells by it.
std::variant<QUrl, WebAddressProblem> resolvedWebAddress(const QString& value);

} // namespace korvanta
