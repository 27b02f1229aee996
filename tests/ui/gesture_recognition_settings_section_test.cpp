#include "ui/gesture_recognition_settings_section.h"

#include "ui/stepped_slider.h"
#include "ui/toggle_switch.h"

#include "qt_test_printers.h"
#include "settings_fixture.h"

#include <QAccessible>
#include <QTest>

namespace korvanta {
namespace {

class GestureRecognitionSettingsSectionTest : public SettingsFixture {
protected:
    QString accessibleValue(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
    }
    std::optional<double> storedSensitivity()
    {
        return defaults.numberValue(QString::fromUtf8(CornerPalmRejectionSettings::sensitivityStorageKey));
    }
};

TEST_F(GestureRecognitionSettingsSectionTest, PalmRejectionGoesThroughTheServiceAndEnablesItsSensitivity)
{
    defaults.setDouble(QString::fromUtf8(CornerPalmRejectionSettings::sensitivityStorageKey), 0.7);
    auto service = makeTouchService();
    GestureRecognitionSettingsSection section(*service);
    section.show();
    EXPECT_FALSE(section.palmRejectionSwitch()->isChecked());
    EXPECT_FALSE(section.sensitivitySlider()->isEnabled());
    EXPECT_EQ(section.sensitivityValue()->text(), QStringLiteral("70%"));

    QTest::mouseClick(section.palmRejectionSwitch(), Qt::LeftButton);
    EXPECT_TRUE(service->cornerPalmRejection().isEnabled);
    EXPECT_DOUBLE_EQ(service->cornerPalmRejection().sensitivity, 0.7);
    EXPECT_EQ(defaults.boolValue(QString::fromUtf8(CornerPalmRejectionSettings::enabledStorageKey)), true);
    EXPECT_TRUE(section.sensitivitySlider()->isEnabled());
    EXPECT_EQ(section.sensitivityValue()->text(), QStringLiteral("70%"));

    QTest::keyClick(section.sensitivitySlider(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(service->cornerPalmRejection().sensitivity, 0.75);
    EXPECT_EQ(storedSensitivity(), 0.75);
    EXPECT_EQ(section.sensitivityValue()->text(), QStringLiteral("75%"));
    EXPECT_EQ(accessibleValue(section.sensitivitySlider()), QStringLiteral("75%"));
    QTest::keyClick(section.sensitivitySlider(), Qt::Key_Home);
    EXPECT_EQ(storedSensitivity(), 0.0);
    QTest::keyClick(section.sensitivitySlider(), Qt::Key_End);
    EXPECT_EQ(storedSensitivity(), 1.0);
    EXPECT_EQ(section.sensitivityValue()->text(), QStringLiteral("100%"));

    QTest::mouseClick(section.palmRejectionSwitch(), Qt::LeftButton);
    EXPECT_FALSE(service->cornerPalmRejection().isEnabled);
    EXPECT_FALSE(section.sensitivitySlider()->isEnabled());
}

TEST_F(GestureRecognitionSettingsSectionTest, TheTapWaitingSliderChoosesAmongTheFiveIntervals)
{
    auto service = makeTouchService();
    GestureRecognitionSettingsSection section(*service);
    section.show();
    SteppedSlider* slider = section.tapWaitingSlider();
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 4);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(section.tapWaitingValue()->text(), QStringLiteral("250 ms"));
    EXPECT_TRUE(slider->isEnabled());

    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(service->tapWaitingInterval(), TapWaitingInterval::long_);
    EXPECT_EQ(defaults.integerValue(QString::fromUtf8(tapWaitingIntervalStorageKey)), 300);
    EXPECT_EQ(section.tapWaitingValue()->text(), QStringLiteral("300 ms"));
    EXPECT_EQ(accessibleValue(slider), QStringLiteral("300 ms"));
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(service->tapWaitingInterval(), TapWaitingInterval::veryLong);
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(service->tapWaitingInterval(), TapWaitingInterval::veryShort);
    EXPECT_EQ(section.tapWaitingValue()->text(), QStringLiteral("150 ms"));
}

TEST_F(GestureRecognitionSettingsSectionTest, ShowsWhatTheServicePublishesFromElsewhere)
{
    auto service = makeTouchService();
    GestureRecognitionSettingsSection section(*service);
    service->setTapWaitingInterval(TapWaitingInterval::short_);
    service->setCornerPalmRejectionEnabled(true);
    service->setCornerPalmRejectionSensitivity(0.35);
    EXPECT_EQ(section.tapWaitingSlider()->value(), 1);
    EXPECT_EQ(section.tapWaitingValue()->text(), QStringLiteral("200 ms"));
    EXPECT_TRUE(section.palmRejectionSwitch()->isChecked());
    EXPECT_TRUE(section.sensitivitySlider()->isEnabled());
    EXPECT_EQ(section.sensitivityValue()->text(), QStringLiteral("35%"));
}

} // namespace
} // namespace korvanta
