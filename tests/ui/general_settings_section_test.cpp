#include "ui/general_settings_section.h"

#include "app/app_appearance_setting.h"
#include "app/launch_at_login_manager.h"
#include "app/window_appearance_bridge.h"
#include "platform/appearance/named_appearance.h"
#include "ui/app_theme.h"
#include "ui/themed_label.h"
#include "ui/toggle_switch.h"

#include "fake_login_item_service.h"
#include "qt_test_printers.h"
#include "settings_fixture.h"

#include <QTest>

namespace korvanta {
namespace {

class GeneralSettingsSectionTest : public SettingsFixture {
protected:
    FakeLoginItemService loginItems;
    LaunchAtLoginManager launchAtLogin{loginItems};
    AppAppearanceSetting appearance{defaults};
};

TEST_F(GeneralSettingsSectionTest, TheRecognitionSwitchStartsAndStopsTheEngineAndFollowsItsState)
{
    auto service = makeTouchService();
    GeneralSettingsSection section(*service, launchAtLogin, appearance);
    section.show();
    EXPECT_TRUE(section.recognitionSwitch()->isChecked());
    service->start();

    QTest::mouseClick(section.recognitionSwitch(), Qt::LeftButton);
    EXPECT_FALSE(service->isGestureEnabled());
    EXPECT_EQ(defaults.boolValue(QString::fromLatin1(MultitouchService::gesturesEnabledKey)), false);
    EXPECT_EQ(service->status(), MultitouchService::Status::stopped());
    EXPECT_FALSE(section.recognitionSwitch()->isChecked());

    // Switched on again elsewhere, as from the status menu.
    service->setGestureEnabled(true);
    EXPECT_TRUE(section.recognitionSwitch()->isChecked());
    EXPECT_EQ(service->status(), MultitouchService::Status::listening());
}

TEST_F(GeneralSettingsSectionTest, LaunchAtLoginShowsWhatTheDesktopReports)
{
    auto service = makeTouchService();
    GeneralSettingsSection section(*service, launchAtLogin, appearance);
    section.show();
    EXPECT_FALSE(section.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(section.loginItemRow()->isHidden());

    QTest::mouseClick(section.launchAtLoginSwitch(), Qt::LeftButton);
    EXPECT_EQ(loginItems.registrations, 1);
    EXPECT_TRUE(section.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(section.loginItemRow()->isHidden());

    loginItems.unregisterFailure = QStringLiteral("The autostart folder is not writable.");
    QTest::mouseClick(section.launchAtLoginSwitch(), Qt::LeftButton);
    EXPECT_EQ(loginItems.unregistrations, 1);
    EXPECT_TRUE(section.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(section.loginItemRow()->isVisible());
    EXPECT_TRUE(section.loginItemError()->isVisible());
    EXPECT_FALSE(section.loginItemSettingsButton()->isVisible());
    EXPECT_EQ(section.loginItemError()->text(), QStringLiteral("The autostart folder is not writable."));
    EXPECT_EQ(section.loginItemError()->palette().color(QPalette::WindowText), AppTheme::redText(section.palette()));

    loginItems.unregisterFailure.reset();
    QTest::mouseClick(section.launchAtLoginSwitch(), Qt::LeftButton);
    EXPECT_FALSE(section.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(section.loginItemRow()->isHidden());
}

TEST_F(GeneralSettingsSectionTest, ALoginItemAwaitingApprovalOffersItsSettingsInsteadOfAnyError)
{
    loginItems.registerFailure = QStringLiteral("Refused.");
    auto service = makeTouchService();
    GeneralSettingsSection section(*service, launchAtLogin, appearance);
    section.show();
    QTest::mouseClick(section.launchAtLoginSwitch(), Qt::LeftButton);
    ASSERT_TRUE(section.loginItemError()->isVisible());

    loginItems.currentStatus = LoginItemStatus::requiresApproval;
    launchAtLogin.refresh();
    EXPECT_FALSE(section.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(section.loginItemSettingsButton()->isVisible());
    EXPECT_EQ(section.loginItemSettingsButton()->text(), QStringLiteral("Open Login Item Settings…"));
    EXPECT_FALSE(section.loginItemError()->isVisible());

    QTest::mouseClick(section.loginItemSettingsButton(), Qt::LeftButton);
    EXPECT_EQ(loginItems.settingsOpenings, 1);
}

TEST_F(GeneralSettingsSectionTest, TheAppearancePickerOffersTheThreeLooksAndStoresTheChoice)
{
    defaults.setString(QString::fromLatin1(AppAppearanceSetting::storageKey), QStringLiteral("light"));
    AppAppearanceSetting stored(defaults);
    auto service = makeTouchService();
    GeneralSettingsSection section(*service, launchAtLogin, stored);
    section.show();
    QComboBox* picker = section.appearancePicker();
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("System"));
    EXPECT_EQ(picker->itemText(1), QStringLiteral("Light"));
    EXPECT_EQ(picker->itemText(2), QStringLiteral("Dark"));
    for (int index = 0; index < 3; ++index)
        EXPECT_FALSE(picker->itemIcon(index).isNull());
    EXPECT_EQ(picker->currentIndex(), 1);

    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(stored.appearance(), AppAppearance::dark);
    EXPECT_EQ(defaults.stringValue(QString::fromLatin1(AppAppearanceSetting::storageKey)), QStringLiteral("dark"));

    stored.setAppearance(AppAppearance::system);
    EXPECT_EQ(picker->currentIndex(), 0);
}

TEST_F(GeneralSettingsSectionTest, TheWindowTakesTheChosenAppearance)
{
    auto service = makeTouchService();
    QWidget window;
    auto* section = new GeneralSettingsSection(*service, launchAtLogin, appearance, &window);
    // As the application places it behind the configuration window's content.
    WindowAppearanceBridge::attach(window, appearance);
    window.show();
    EXPECT_FALSE(NamedAppearance::nameOf(window));

    QComboBox* picker = section->appearancePicker();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_End);
    EXPECT_EQ(appearance.appearance(), AppAppearance::dark);
    EXPECT_EQ(NamedAppearance::nameOf(window), QString::fromLatin1(NamedAppearance::darkAqua));
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(NamedAppearance::nameOf(window), QString::fromLatin1(NamedAppearance::aqua));
    QTest::keyClick(picker, Qt::Key_Home);
    EXPECT_EQ(defaults.stringValue(QString::fromLatin1(AppAppearanceSetting::storageKey)), QStringLiteral("system"));
    EXPECT_FALSE(NamedAppearance::nameOf(window));
}

} // namespace
} // namespace korvanta
