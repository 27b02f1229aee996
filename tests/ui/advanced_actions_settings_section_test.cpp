#include "ui/advanced_actions_settings_section.h"

#include "model/shell_command_settings.h"
#include "model/to_qstring.h"
#include "ui/app_theme.h"
#include "ui/symbol_view.h"
#include "ui/themed_label.h"
#include "ui/toggle_switch.h"

#include "qt_test_printers.h"
#include "settings_fixture.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace korvanta {
namespace {

const QString lockedText = QStringLiteral(
    "Shell commands are hidden from the action picker and cannot run. Enable them only if you understand the risks.");
const QString allowedText = QStringLiteral(
    "Shell commands are available in the action picker. Each command still requires separate review and "
    "acknowledgement before it can run.");

class AdvancedActionsSettingsSectionTest : public SettingsFixture {
protected:
    std::optional<bool> stored() { return defaults.boolValue(toQString(ShellCommandSettings::enabledKey)); }

    QAbstractButton* alertButton(QMessageBox* alert, const QString& text)
    {
        for (QAbstractButton* button : alert->buttons()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
};

TEST_F(AdvancedActionsSettingsSectionTest, SwitchingOnOnlyAsksAndCancelStoresNothing)
{
    AdvancedActionsSettingsSection section(defaults);
    section.show();
    EXPECT_EQ(section.statusText()->text(), lockedText);
    EXPECT_EQ(section.statusSymbol()->symbolName(), QStringLiteral("lock.fill"));

    QTest::mouseClick(section.shellCommandsSwitch(), Qt::LeftButton);
    QMessageBox* alert = section.shellCommandWarning();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), QStringLiteral("Enable Shell Commands?"));
    EXPECT_EQ(alert->informativeText(),
              QStringLiteral("Shell commands run through %1 with your user permissions. They can modify or "
                             "delete files, install or launch software, access data your account can read, and "
                             "communicate over the network. A gesture may also be triggered unintentionally. Enable "
                             "this only if you can review and trust every command you configure.")
                  .arg(QFileInfo::exists(QStringLiteral("/bin/zsh")) ? "/bin/zsh" : "/bin/sh"));
    ASSERT_EQ(alert->buttons().size(), 2);
    EXPECT_FALSE(section.shellCommandsSwitch()->isChecked());
    EXPECT_FALSE(stored());

    QAbstractButton* cancel = alertButton(alert, QStringLiteral("Cancel"));
    ASSERT_TRUE(cancel);
    EXPECT_EQ(alert->buttonRole(cancel), QMessageBox::RejectRole);
    cancel->click();
    QTest::qWait(0);
    EXPECT_FALSE(section.shellCommandWarning());
    EXPECT_FALSE(stored());
    EXPECT_FALSE(section.shellCommandsSwitch()->isChecked());
    EXPECT_EQ(section.statusText()->text(), lockedText);
}

TEST_F(AdvancedActionsSettingsSectionTest, ConfirmingAllowsShellCommandsAndSwitchingOffNeedsNoQuestion)
{
    AdvancedActionsSettingsSection section(defaults);
    section.show();
    QTest::mouseClick(section.shellCommandsSwitch(), Qt::LeftButton);
    QMessageBox* alert = section.shellCommandWarning();
    ASSERT_TRUE(alert);
    QAbstractButton* confirm = alertButton(alert, QStringLiteral("I Understand — Enable"));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(alert->buttonRole(confirm), QMessageBox::AcceptRole);
    confirm->click();
    QTest::qWait(0);
    EXPECT_FALSE(section.shellCommandWarning());
    EXPECT_EQ(stored(), true);
    EXPECT_TRUE(section.shellCommandsSwitch()->isChecked());
    EXPECT_EQ(section.statusText()->text(), allowedText);
    EXPECT_EQ(section.statusSymbol()->symbolName(), QStringLiteral("exclamationmark.shield.fill"));
    // The warning reads as text in the deepened orange; only the symbol is bright.
    EXPECT_EQ(section.statusText()->palette().color(QPalette::WindowText), AppTheme::orangeText(section.palette()));

    QTest::mouseClick(section.shellCommandsSwitch(), Qt::LeftButton);
    EXPECT_FALSE(section.shellCommandWarning());
    EXPECT_EQ(stored(), false);
    EXPECT_FALSE(section.shellCommandsSwitch()->isChecked());
    EXPECT_EQ(section.statusText()->text(), lockedText);
}

} // namespace
} // namespace korvanta
