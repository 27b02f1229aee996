#include "platform/updates/release_notes_document.h"

#include <QImage>

namespace korvanta {

ReleaseNotesDocument::ReleaseNotesDocument(QObject* parent)
    : QTextDocument(parent)
{
}

// The base class would read local files and decode inline data itself when
// nothing else answers, so it is never called. An image must still be given:
// for a missing one the layout would load the named file itself.
QVariant ReleaseNotesDocument::loadResource(int type, const QUrl& name)
{
    emit resourceRefused(type, name);
    if (type == ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    return {};
}

} // namespace korvanta
