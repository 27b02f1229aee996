#include "actions/app_action_notifier.h"

namespace korvanta {

AppActionNotifier::AppActionNotifier()
{
    setObjectName(QString::fromLatin1(notificationName));
}

AppActionNotifier& AppActionNotifier::instance()
{
    static auto* notifier = new AppActionNotifier;
    return *notifier;
}

void AppActionNotifier::post(ActionKind kind)
{
    emit appActionRequested(kind);
}

} // namespace korvanta
