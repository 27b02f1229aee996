#pragma once

#include "actions/action_cue_presenter.h"
#include "actions/action_executor.h"
#include "actions/app_action_notifier.h"
#include "app/app_appearance_setting.h"
#include "app/launch_at_login_manager.h"
#include "app/software_update_controller.h"
#include "engine/gesture_test_session.h"
#include "engine/multitouch_service.h"
#include "platform/bundle/app_bundle.h"
#include "platform/defaults/user_defaults.h"
#include "ui/content_view.h"
#include "ui/app_theme.h"
#include "ui/customer_resource_link.h"

#include "fake_accessibility.h"
#include "fake_input_event_poster.h"
#include "fake_keyboard_layout.h"
#include "fake_login_item_service.h"
#include "rule_fixtures.h"
#include "settings_fixture.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace korvanta {

// An alert that asks before something is destroyed or unlocked: Cancel
// leads, is the default and answers Escape; the other button's title is the
// destructive red of the alert's appearance; no button wears an icon.
inline void expectCancelLeadsADestructiveChoice(QMessageBox& alert, const QString& destructiveTitle)
{
    QAbstractButton* cancel = alert.button(QMessageBox::Cancel);
    ASSERT_TRUE(cancel);
    QAbstractButton* destructive = nullptr;
    for (QAbstractButton* button : alert.buttons()) {
        if (button->text() == destructiveTitle)
            destructive = button;
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString() << " wears an icon";
    }
    ASSERT_TRUE(destructive);
    EXPECT_EQ(alert.buttons().size(), 2);
    EXPECT_LT(cancel->mapTo(&alert, QPoint()).x(), destructive->mapTo(&alert, QPoint()).x()) << "Cancel leads";
    EXPECT_EQ(alert.defaultButton(), cancel);
    EXPECT_EQ(alert.escapeButton(), cancel);
    EXPECT_EQ(destructive->palette().color(QPalette::Active, QPalette::ButtonText),
              AppTheme::destructiveText(alert.palette()));
}

// The services the configuration window shows, real ones over temporary
// defaults: the rule store, the multitouch service on a contact provider the
// test plays frames into and a virtual clock, the gesture test session, the
// login item on a fake desktop record, an update controller without a feed,
// the appearance setting, and an Accessibility permission the test grants or
// withholds. Recognised taps
// go to the test session first and otherwise count as an action run, as the
// program's dispatch would have them. Numbers read as in the United States.
class WindowFixture : public SettingsFixture {
protected:
    WindowFixture()
    {
        touchService->setOnTap([this](int fingers, GestureKind kind) {
            if (!session.interceptTap(fingers, kind))
                ++actionsRun;
        });
        touchService->setOnEdgeSlide([this](int fingers, EdgeSlideSide side, int steps) {
            if (!session.interceptEdgeSlide(fingers, side, steps))
                ++actionsRun;
        });
    }

    // Starts reading the touchpad, which the provider reports as `status`.
    void startListening(TrackpadContactProviderStatus status = TrackpadContactProviderStatus::listening())
    {
        provider->startsAs = std::move(status);
        touchService->start();
    }

    // Two fingers land and lift together, and the tap waiting interval passes.
    void twoFingerTap()
    {
        const double t = scheduler.now();
        provider->deliver({{1, {0.4, 0.5}}, {2, {0.6, 0.5}}}, t);
        provider->deliver({{1, {0.4, 0.5}}, {2, {0.6, 0.5}}}, t + 0.05);
        provider->deliver({}, t + 0.1);
        scheduler.settle();
        scheduler.advanceBy(0.5);
    }

    // Two fingers on the right edge slide down, two volume steps a frame, and lift.
    void edgeSlideDown(int frames)
    {
        const double t = scheduler.now();
        for (int frame = 0; frame <= frames; ++frame) {
            const double y = 0.5 - 0.06 * frame;
            provider->deliver({{1, {0.8, y}}, {2, {0.9, y}}}, t + 0.01 * frame);
        }
        provider->deliver({}, t + 0.01 * (frames + 1));
        scheduler.settle();
        scheduler.advanceBy(0.5);
    }

    WindowEnvironment environment()
    {
        return {rules.store, *touchService, session, launchAtLogin, updates, appearance, accessibility,
                defaults, actions, bundle};
    }

    // The user comes back to the application from another one.
    static void becomeActive() { emit qGuiApp->applicationStateChanged(Qt::ApplicationActive); }

    testing::TemporaryRuleStore rules;
    std::unique_ptr<MultitouchService> touchService = makeTouchService();
    GestureTestSession session;
    FakeAccessibility accessibility;
    FakeLoginItemService loginItems;
    LaunchAtLoginManager launchAtLogin{loginItems};
    AppBundle bundle{QVariantMap{
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0.0")},
        {QStringLiteral("CFBundleVersion"), QStringLiteral("1")},
        {QString::fromLatin1(CustomerResourceLinks::websiteKey), QStringLiteral("https://example.com/korvanta/")},
    }};
    SoftwareUpdateController updates{bundle, [](const UpdaterConfiguration&, UpdaterDelegate&) {
        return std::unique_ptr<Updater>();
    }};
    AppAppearanceSetting appearance{defaults};
    // What an action would reach, every layer faked.
    FakeInputEventPoster input;
    FakeKeyboardLayout keyboardLayout;
    AppActionNotifier appActions;
    ActionEnvironment actions{input,    accessibility, workspace, keyboardLayout, presenter, appActions,
                              defaults, scheduler,     [] {},     [](const QString&, const QStringList&) {}};
    int actionsRun = 0;
};

} // namespace korvanta
