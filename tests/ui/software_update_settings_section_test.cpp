#include "ui/software_update_settings_section.h"

#include "app/software_update_controller.h"
#include "platform/bundle/app_bundle.h"
#include "ui/themed_label.h"
#include "ui/toggle_switch.h"

#include "fake_updater.h"
#include "qt_test_printers.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

const QString feedKey = QString::fromLatin1(SoftwareUpdateController::feedUrlKey);
const QString keyKey = QString::fromLatin1(SoftwareUpdateController::publicKeyKey);
const QString versionKey = QStringLiteral("CFBundleShortVersionString");
const QString buildKey = QStringLiteral("CFBundleVersion");

class SoftwareUpdateSettingsSectionTest : public testing::Test {
protected:
    UpdaterFactory factory()
    {
        return [this](const UpdaterConfiguration& configuration, UpdaterDelegate& delegate) {
            auto updater = std::make_unique<FakeUpdater>(configuration, delegate);
            updaterMade = updater.get();
            return updater;
        };
    }

    const AppBundle configured{QVariantMap{
        {feedKey, QStringLiteral("https://updates.example.com/appcast.xml")},
        {keyKey, QString::fromLatin1(QByteArray(32, '\x5a').toBase64())},
        {versionKey, QStringLiteral("2.1")},
        {buildKey, QStringLiteral("57")},
    }};
    FakeUpdater* updaterMade = nullptr;
};

TEST_F(SoftwareUpdateSettingsSectionTest, ABuildWithoutAFeedOffersNothingAndSaysWhy)
{
    const AppBundle unconfigured(QVariantMap{{versionKey, QStringLiteral("2.1")}, {buildKey, QStringLiteral("2.1")}});
    SoftwareUpdateController controller(unconfigured, factory());
    SoftwareUpdateSettingsSection section(controller, unconfigured);
    section.show();
    EXPECT_FALSE(section.automaticChecksSwitch()->isEnabled());
    EXPECT_FALSE(section.checkNowButton()->isEnabled());
    EXPECT_TRUE(section.configurationRow()->isVisible());
    EXPECT_EQ(section.configurationMessage()->text(),
              QStringLiteral("The update feed is not configured in this build."));
    EXPECT_EQ(section.versionLabel()->text(), QStringLiteral("Korvanta 2.1"));

    const AppBundle unsigned_(QVariantMap{{feedKey, QStringLiteral("https://updates.example.com/appcast.xml")}});
    SoftwareUpdateController unsignedController(unsigned_, factory());
    SoftwareUpdateSettingsSection unsignedSection(unsignedController, unsigned_);
    EXPECT_EQ(unsignedSection.configurationMessage()->text(),
              QStringLiteral("Update signing is not configured in this development build."));
    EXPECT_EQ(unsignedSection.versionLabel()->text(), QStringLiteral("Korvanta Unknown"));
}

TEST_F(SoftwareUpdateSettingsSectionTest, CheckNowFollowsTheStartedUpdatersFlag)
{
    SoftwareUpdateController controller(configured, factory());
    SoftwareUpdateSettingsSection section(controller, configured);
    section.show();
    ASSERT_TRUE(updaterMade);
    EXPECT_TRUE(section.configurationRow()->isHidden());
    EXPECT_TRUE(section.automaticChecksSwitch()->isEnabled());
    EXPECT_EQ(section.versionLabel()->text(), QStringLiteral("Korvanta 2.1 (57)"));
    EXPECT_FALSE(section.checkNowButton()->isEnabled());

    updaterMade->changeCanCheckForUpdates(true);
    controller.start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(section.checkNowButton()->isEnabled());
    QTest::mouseClick(section.checkNowButton(), Qt::LeftButton);
    EXPECT_EQ(updaterMade->checkCount, 1);

    // A check under way.
    updaterMade->changeCanCheckForUpdates(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(section.checkNowButton()->isEnabled());
}

TEST_F(SoftwareUpdateSettingsSectionTest, TheAutomaticCheckSwitchShowsTheUpdatersSetting)
{
    SoftwareUpdateController controller(configured, factory());
    SoftwareUpdateSettingsSection section(controller, configured);
    section.show();
    ASSERT_TRUE(updaterMade);

    // Before the updater runs, the switch changes nothing.
    QTest::mouseClick(section.automaticChecksSwitch(), Qt::LeftButton);
    EXPECT_EQ(updaterMade->automaticCheckWrites, 0);
    EXPECT_FALSE(section.automaticChecksSwitch()->isChecked());

    controller.start();
    QCoreApplication::processEvents();
    QTest::mouseClick(section.automaticChecksSwitch(), Qt::LeftButton);
    EXPECT_EQ(updaterMade->automaticCheckWrites, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(updaterMade->automaticallyChecksForUpdates());
    EXPECT_TRUE(section.automaticChecksSwitch()->isChecked());
}

} // namespace
} // namespace korvanta
