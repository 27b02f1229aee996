#include "actions/tilde_expansion.h"

#include <QDir>

namespace korvanta {

QString expandingTildeInPath(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace korvanta
