#pragma once

#include "actions/action_cue_presenter.h"
#include "app/app_appearance_setting.h"
#include "app/launch_at_login_manager.h"
#include "app/software_update_controller.h"
#include "engine/multitouch_service.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"
#include "ui/customer_resource_link.h"
#include "ui/settings_view.h"

#include "fake_contact_provider.h"
#include "fake_login_item_service.h"
#include "fake_updater.h"
#include "fake_workspace.h"
#include "virtual_scheduler.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace korvanta {

// The services the settings page works on, real ones over temporary defaults:
// the multitouch service on a provider the test controls, and the cue's
// presenter on a virtual clock. Numbers read as in the United States unless
// a test picks another locale.
class SettingsFixture : public testing::Test {
protected:
    SettingsFixture() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~SettingsFixture() override { QLocale::setDefault(QLocale::c()); }

    std::unique_ptr<MultitouchService> makeTouchService()
    {
        return std::make_unique<MultitouchService>(
            defaults, provider,
            [](ClickEventHandler) -> std::unique_ptr<ClickEventMonitor> { return std::make_unique<NoClickMonitor>(); },
            scheduler);
    }

    QTemporaryDir directory;
    UserDefaults defaults{QStringLiteral("com.velmor.korvanta"), directory.path()};
    std::shared_ptr<FakeContactProvider> provider = std::make_shared<FakeContactProvider>();
    VirtualScheduler scheduler;
    FakeWorkspace workspace;
    ActionCuePresenter presenter{scheduler, defaults, workspace};

private:
    struct NoClickMonitor final : ClickEventMonitor {};
};

// Everything the whole settings page works on: the services above, a login
// item, and an update controller for a build without an update feed.
class SettingsPageFixture : public SettingsFixture {
protected:
    SettingsView::Services services()
    {
        return {*touchService, launchAtLogin, updates, defaults, presenter, workspace, bundle};
    }

    std::unique_ptr<MultitouchService> touchService = makeTouchService();
    FakeLoginItemService loginItems;
    LaunchAtLoginManager launchAtLogin{loginItems};
    AppAppearanceSetting appearance{defaults};
    AppBundle bundle{QVariantMap{
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0.0")},
        {QStringLiteral("CFBundleVersion"), QStringLiteral("1")},
        {QString::fromLatin1(CustomerResourceLinks::websiteKey), QStringLiteral("https://example.com/korvanta/")},
    }};
    SoftwareUpdateController updates{bundle, [](const UpdaterConfiguration& configuration, UpdaterDelegate& delegate) {
                                         return std::unique_ptr<Updater>(new FakeUpdater(configuration, delegate));
                                     }};
};

} // namespace korvanta
