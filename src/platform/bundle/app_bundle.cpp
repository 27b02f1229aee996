#include "platform/bundle/app_bundle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Resources of a static library must be registered by name, outside any namespace.
static void initBundleInformationResource()
{
    Q_INIT_RESOURCE(bundle_information);
}

namespace korvanta {

AppBundle::AppBundle(QVariantMap information)
    : m_information(std::move(information))
{
}

const AppBundle& AppBundle::main()
{
    static const AppBundle bundle = [] {
        initBundleInformationResource();
        QFile file(QStringLiteral(":/korvanta/Info.json"));
        file.open(QIODevice::ReadOnly);
        return AppBundle(QJsonDocument::fromJson(file.readAll()).object().toVariantMap());
    }();
    return bundle;
}

std::optional<QVariant> AppBundle::value(const QString& key) const
{
    const auto it = m_information.constFind(key);
    if (it == m_information.cend())
        return std::nullopt;
    return *it;
}

std::optional<QString> AppBundle::stringValue(const QString& key) const
{
    const auto stored = value(key);
    if (stored && stored->typeId() == QMetaType::QString)
        return stored->toString();
    return std::nullopt;
}

std::optional<bool> AppBundle::boolValue(const QString& key) const
{
    const auto stored = value(key);
    if (stored && stored->typeId() == QMetaType::Bool)
        return stored->toBool();
    return std::nullopt;
}

} // namespace korvanta
