#include "platform/updates/appcast.h"

#include "platform/updates/version_comparison.h"

#include <QXmlStreamReader>

namespace korvanta {

namespace {

const QString sparkleNamespace = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

bool isSecureUrl(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

bool isUsableVersion(const QString& version)
{
    return !version.isEmpty() && version.size() <= maximumVersionLength;
}

std::optional<AppcastEnclosure> enclosureFrom(const QXmlStreamAttributes& attributes, QString& version)
{
    AppcastEnclosure enclosure;
    enclosure.url = QUrl(attributes.value(QLatin1String("url")).toString().trimmed(), QUrl::StrictMode);
    bool isNumber = false;
    enclosure.length = attributes.value(QLatin1String("length")).toLongLong(&isNumber);
    const auto signature = QByteArray::fromBase64Encoding(
        attributes.value(sparkleNamespace, QLatin1String("edSignature")).toLatin1().trimmed(),
        QByteArray::AbortOnBase64DecodingErrors);
    // Older feeds put the version on the enclosure.
    if (version.isEmpty())
        version = attributes.value(sparkleNamespace, QLatin1String("version")).toString().trimmed();
    if (!isSecureUrl(enclosure.url) || !isNumber || enclosure.length <= 0 || enclosure.length > maximumDownloadSize ||
        !signature || signature.decoded.size() != 64)
        return std::nullopt;
    enclosure.edSignature = signature.decoded;
    return enclosure;
}

// Reads one <item>, the reader standing on its start; gives no value for an
// item that cannot be offered.
std::optional<AppcastItem> readItem(QXmlStreamReader& reader)
{
    AppcastItem item;
    std::optional<AppcastEnclosure> enclosure;
    bool hasEnclosure = false;
    while (reader.readNextStartElement()) {
        const auto name = reader.name();
        const bool isSparkle = reader.namespaceUri() == sparkleNamespace;
        if (reader.namespaceUri().isEmpty() && name == QLatin1String("title")) {
            item.title = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (reader.namespaceUri().isEmpty() && name == QLatin1String("pubDate")) {
            item.pubDate = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (reader.namespaceUri().isEmpty() && name == QLatin1String("description")) {
            item.description = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (reader.namespaceUri().isEmpty() && name == QLatin1String("enclosure")) {
            // One release, one file: a second enclosure makes the item ambiguous.
            enclosure = hasEnclosure ? std::nullopt : enclosureFrom(reader.attributes(), item.version);
            hasEnclosure = true;
            reader.skipCurrentElement();
        } else if (isSparkle && name == QLatin1String("version")) {
            item.version = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isSparkle && name == QLatin1String("shortVersionString")) {
            item.shortVersionString = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isSparkle && name == QLatin1String("releaseNotesLink")) {
            const QUrl link(reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(),
                            QUrl::StrictMode);
            if (isSecureUrl(link))
                item.releaseNotesLink = link;
        } else {
            reader.skipCurrentElement();
        }
    }
    if (!enclosure || !isUsableVersion(item.version) || item.shortVersionString.size() > maximumVersionLength)
        return std::nullopt;
    item.enclosure = *enclosure;
    return item;
}

} // namespace

std::optional<std::vector<AppcastItem>> parseAppcast(const QByteArray& xml)
{
    if (xml.size() > maximumFeedSize)
        return std::nullopt;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("rss"))
        return std::nullopt;
    std::vector<AppcastItem> items;
    bool hasChannel = false;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("channel") || hasChannel) {
            reader.skipCurrentElement();
            continue;
        }
        hasChannel = true;
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("item")) {
                reader.skipCurrentElement();
                continue;
            }
            if (auto item = readItem(reader))
                items.push_back(std::move(*item));
        }
    }
    // Reading on to the end catches a document cut short after the channel.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError() || !hasChannel)
        return std::nullopt;
    return items;
}

std::optional<AppcastItem> newestItemAfter(const std::vector<AppcastItem>& items, const QString& currentVersion)
{
    const AppcastItem* newest = nullptr;
    for (const AppcastItem& item : items) {
        if (compareVersions(item.version, currentVersion) > 0 &&
            (!newest || compareVersions(item.version, newest->version) > 0))
            newest = &item;
    }
    if (!newest)
        return std::nullopt;
    return *newest;
}

} // namespace korvanta
