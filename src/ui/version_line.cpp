#include "ui/version_line.h"

#include "platform/bundle/app_bundle.h"

namespace korvanta {

QString versionLine(const AppBundle& bundle)
{
    QString version = bundle.stringValue(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("Unknown"));
    const auto build = bundle.stringValue(QStringLiteral("CFBundleVersion"));
    if (build && *build != version)
        version += QStringLiteral(" (") + *build + QStringLiteral(")");
    return QStringLiteral("Korvanta ") + version;
}

} // namespace korvanta
