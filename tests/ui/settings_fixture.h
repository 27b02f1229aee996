#pragma once

#include "actions/action_cue_presenter.h"
#include "engine/multitouch_service.h"
#include "platform/defaults/user_defaults.h"

#include "fake_contact_provider.h"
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
class SettingsFixture : public ::testing::Test {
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

} // namespace korvanta
