#pragma once

#include "actions/app_action_notifier.h"
#include "app/launch_at_login_manager.h"
#include "engine/multitouch_service.h"
#include "model/rule_store.h"
#include "platform/defaults/user_defaults.h"

#include "fake_application_object.h"
#include "fake_contact_provider.h"
#include "fake_login_item_service.h"
#include "virtual_scheduler.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace korvanta {

// What the application controller is built over in its tests: the services
// over stand-in layers, in a settings folder of their own.
struct ControllerServices {
    QTemporaryDir directory;
    UserDefaults defaults{QStringLiteral("controller"), directory.path()};
    VirtualScheduler scheduler;
    FakeApplicationObject application;
    AppActionNotifier appActions;
    RuleStore store{defaults};
    std::shared_ptr<FakeContactProvider> provider = std::make_shared<FakeContactProvider>();
    MultitouchService service{defaults, provider, {}, scheduler};
    FakeLoginItemService loginItems;
    LaunchAtLoginManager launchAtLogin{loginItems};
};

// A menu's item titles, a separator as "—".
inline QStringList menuTitles(const QMenu& menu)
{
    QStringList titles;
    for (QAction* item : menu.actions())
        titles.append(item->isSeparator() ? QStringLiteral("—") : item->text());
    return titles;
}

} // namespace korvanta
