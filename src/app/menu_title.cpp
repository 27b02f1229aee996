#include "app/menu_title.h"

namespace korvanta {

QString menuTitle(const QString& text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

} // namespace korvanta
