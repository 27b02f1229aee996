#include "actions/web_address.h"

namespace korvanta {

std::variant<QUrl, WebAddressProblem> resolvedWebAddress(const QString& value)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid())
        return WebAddressProblem::notAnAddress;
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty())
        return WebAddressProblem::noScheme;
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return WebAddressProblem::unsupportedScheme;
    return url;
}

} // namespace korvanta
