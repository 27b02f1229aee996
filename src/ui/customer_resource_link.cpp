#include "ui/customer_resource_link.h"

#include "model/to_qstring.h"
#include "platform/bundle/app_bundle.h"

namespace korvanta::CustomerResourceLinks {

std::optional<QUrl> websiteRoot(const AppBundle& bundle)
{
    const auto text = bundle.stringValue(QString::fromLatin1(websiteKey));
    if (!text)
        return std::nullopt;
    const QUrl root(*text, QUrl::StrictMode);
    if (!root.isValid() || root.scheme().toLower() != QLatin1String("https") || root.host().isEmpty()
        || !root.path().endsWith(QLatin1Char('/')) || root.hasQuery() || root.hasFragment())
        return std::nullopt;
    return root;
}

QUrl url(CustomerResourceLink link, const QUrl& websiteRoot)
{
    return QUrl(websiteRoot.toString() + toQString(pageName(link)), QUrl::StrictMode);
}

} // namespace korvanta::CustomerResourceLinks
