#include "actions/app_action_notifier.h"

namespace korvanta {

AppActionNotifier::AppActionNotifier(QObject* parent)
    : QObject(parent)
{
    setObjectName(QString::fromLatin1(notificationName));
}

void AppActionNotifier::post(ActionKind kind)
{
    emit appActionRequested(kind);
}

} // namespace korvanta
