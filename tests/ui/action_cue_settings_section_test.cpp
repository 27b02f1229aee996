#include "ui/action_cue_settings_section.h"

#include "actions/action_cue_settings.h"
#include "platform/appearance/named_appearance.h"
#include "ui/segmented_control.h"
#include "ui/stepped_slider.h"
#include "ui/themed_label.h"
#include "ui/toggle_switch.h"

#include "qt_test_printers.h"
#include "settings_fixture.h"

#include <QAccessible>
#include <QTest>

namespace korvanta {
namespace {

class ActionCueSettingsSectionTest : public SettingsFixture {
protected:
    QString accessibleValue(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
    }

    std::optional<double> stored(const char* key) { return defaults.numberValue(QString::fromLatin1(key)); }
};

TEST_F(ActionCueSettingsSectionTest, AFirstRunShowsTheDefaultsWithEverythingButTheSwitchAndCaptionDisabled)
{
    ActionCueSettingsSection section(defaults, presenter);
    section.show();
    EXPECT_FALSE(section.enabledSwitch()->isChecked());
    EXPECT_TRUE(section.enabledSwitch()->isEnabled());
    EXPECT_EQ(section.positionPicker()->currentIndex(), 1);
    EXPECT_EQ(section.durationValue()->text(), QStringLiteral("1.5 s"));
    EXPECT_EQ(section.opacityValue()->text(), QStringLiteral("62%"));
    EXPECT_EQ(accessibleValue(section.durationSlider()), QStringLiteral("1.5 seconds"));
    EXPECT_EQ(accessibleValue(section.opacitySlider()), QStringLiteral("62%"));
    EXPECT_FALSE(section.positionPicker()->isEnabled());
    EXPECT_FALSE(section.durationSlider()->isEnabled());
    EXPECT_FALSE(section.opacitySlider()->isEnabled());
    EXPECT_FALSE(section.previewButton()->isEnabled());
    EXPECT_TRUE(section.previewCaption()->isEnabled());
    // Showing the settings writes none of them.
    EXPECT_FALSE(defaults.contains(QString::fromLatin1(ActionCueSettings::durationKey)));
    EXPECT_FALSE(defaults.contains(QString::fromLatin1(ActionCueSettings::opacityKey)));
}

TEST_F(ActionCueSettingsSectionTest, TheSwitchStoresAtOnceAndEnablesTheRestOfTheSection)
{
    ActionCueSettingsSection section(defaults, presenter);
    section.show();
    QTest::mouseClick(section.enabledSwitch(), Qt::LeftButton);
    EXPECT_EQ(defaults.boolValue(QString::fromLatin1(ActionCueSettings::enabledKey)), true);
    EXPECT_TRUE(section.positionPicker()->isEnabled());
    EXPECT_TRUE(section.durationSlider()->isEnabled());
    EXPECT_TRUE(section.opacitySlider()->isEnabled());
    EXPECT_TRUE(section.previewButton()->isEnabled());

    QTest::mouseClick(section.enabledSwitch(), Qt::LeftButton);
    EXPECT_EQ(defaults.boolValue(QString::fromLatin1(ActionCueSettings::enabledKey)), false);
    EXPECT_FALSE(section.previewButton()->isEnabled());
}

TEST_F(ActionCueSettingsSectionTest, DisabledControlsStillShowTheStoredValues)
{
    defaults.setString(QString::fromLatin1(ActionCueSettings::positionKey), QStringLiteral("bottomRight"));
    defaults.setDouble(QString::fromLatin1(ActionCueSettings::durationKey), 3.0);
    defaults.setDouble(QString::fromLatin1(ActionCueSettings::opacityKey), 0.4);
    ActionCueSettingsSection section(defaults, presenter);
    EXPECT_EQ(section.positionPicker()->currentIndex(), 2);
    EXPECT_EQ(section.durationValue()->text(), QStringLiteral("3.0 s"));
    EXPECT_DOUBLE_EQ(section.durationSlider()->stepValue(), 3.0);
    EXPECT_EQ(section.opacityValue()->text(), QStringLiteral("40%"));
    EXPECT_DOUBLE_EQ(section.opacitySlider()->stepValue(), 0.4);
}

TEST_F(ActionCueSettingsSectionTest, ThePositionSegmentsStoreTheirRawValues)
{
    defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), true);
    ActionCueSettingsSection section(defaults, presenter);
    section.show();
    const char* raw[] = {"center", "topRight", "bottomRight"};
    for (int index : {0, 2, 1}) {
        SCOPED_TRACE(raw[index]);
        QTest::mouseClick(section.positionPicker()->segment(index), Qt::LeftButton);
        EXPECT_EQ(defaults.stringValue(QString::fromLatin1(ActionCueSettings::positionKey)),
                  QString::fromLatin1(raw[index]));
        EXPECT_EQ(section.positionPicker()->currentIndex(), index);
    }
    EXPECT_EQ(section.positionPicker()->segment(0)->text(), QStringLiteral("Center"));
    EXPECT_EQ(section.positionPicker()->segment(1)->text(), QStringLiteral("Top right"));
    EXPECT_EQ(section.positionPicker()->segment(2)->text(), QStringLiteral("Bottom right"));
}

TEST_F(ActionCueSettingsSectionTest, TheSlidersMoveInTheirStepsBetweenTheirLimitsAndStoreEachStep)
{
    defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), true);
    ActionCueSettingsSection section(defaults, presenter);
    section.show();

    SteppedSlider* duration = section.durationSlider();
    QTest::keyClick(duration, Qt::Key_Right);
    EXPECT_EQ(stored(ActionCueSettings::durationKey), 2.0);
    EXPECT_EQ(section.durationValue()->text(), QStringLiteral("2.0 s"));
    QTest::keyClick(duration, Qt::Key_Home);
    EXPECT_EQ(stored(ActionCueSettings::durationKey), 0.5);
    QTest::keyClick(duration, Qt::Key_Left);
    EXPECT_EQ(stored(ActionCueSettings::durationKey), 0.5);
    QTest::keyClick(duration, Qt::Key_End);
    EXPECT_EQ(stored(ActionCueSettings::durationKey), 5.0);
    EXPECT_EQ(section.durationValue()->text(), QStringLiteral("5.0 s"));
    EXPECT_EQ(duration->maximum() - duration->minimum(), 9);

    // The default 62% lies between two steps; the first move lands on one.
    SteppedSlider* opacity = section.opacitySlider();
    QTest::keyClick(opacity, Qt::Key_Right);
    EXPECT_EQ(stored(ActionCueSettings::opacityKey), 0.65);
    EXPECT_EQ(section.opacityValue()->text(), QStringLiteral("65%"));
    QTest::keyClick(opacity, Qt::Key_Home);
    EXPECT_EQ(stored(ActionCueSettings::opacityKey), 0.25);
    QTest::keyClick(opacity, Qt::Key_Right);
    EXPECT_EQ(stored(ActionCueSettings::opacityKey), 0.3);
    EXPECT_EQ(section.opacityValue()->text(), QStringLiteral("30%"));
    QTest::keyClick(opacity, Qt::Key_End);
    EXPECT_EQ(stored(ActionCueSettings::opacityKey), 0.9);
    EXPECT_EQ(accessibleValue(opacity), QStringLiteral("90%"));
    EXPECT_EQ(opacity->maximum() - opacity->minimum(), 13);
}

TEST_F(ActionCueSettingsSectionTest, TheDurationReadsWithTheLocalesDecimalComma)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ActionCueSettingsSection section(defaults, presenter);
    EXPECT_EQ(section.durationValue()->text(), QStringLiteral("1,5 s"));
    EXPECT_EQ(accessibleValue(section.durationSlider()), QStringLiteral("1,5 seconds"));
}

TEST_F(ActionCueSettingsSectionTest, PreviewShowsTheCueOnItsOwnPanel)
{
    defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), true);
    ActionCueSettingsSection section(defaults, presenter);
    section.show();
    QTest::mouseClick(section.previewButton(), Qt::LeftButton);
    ASSERT_TRUE(presenter.panel());
    EXPECT_TRUE(presenter.panel()->isVisible());
    ASSERT_TRUE(presenter.panel()->content());
    EXPECT_EQ(presenter.panel()->content()->label(), QStringLiteral("Copy"));
    EXPECT_EQ(presenter.panel()->content()->systemImage(), QStringLiteral("keyboard"));
}


// A value or caption dimmed while its block was off, carried into the other
// appearance and then enabled, shows what a section built there enabled shows.
TEST_F(ActionCueSettingsSectionTest, DimmedTextsFollowEnablingAndTheAppearanceAtOnce)
{
    const auto appearance = [](const char* name) { return NamedAppearance::named(QString::fromLatin1(name)); };
    const auto shownColours = [](const QWidget& root) {
        QStringList colours;
        for (const ThemedLabel* label : root.findChildren<ThemedLabel*>())
            colours.append(label->palette().color(QPalette::WindowText).name(QColor::HexArgb));
        return colours;
    };
    for (const auto& [from, to] : {std::pair{NamedAppearance::aqua, NamedAppearance::darkAqua},
                                   std::pair{NamedAppearance::darkAqua, NamedAppearance::aqua}}) {
        SCOPED_TRACE(to);
        defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), false);
        QWidget window;
        NamedAppearance::apply(window, appearance(from));
        auto* section = new ActionCueSettingsSection(defaults, presenter, &window);
        window.show();
        ASSERT_FALSE(section->durationSlider()->isEnabled());
        NamedAppearance::apply(window, appearance(to));
        QTest::mouseClick(section->enabledSwitch(), Qt::LeftButton);
        ASSERT_TRUE(section->durationSlider()->isEnabled());

        QWidget reference;
        NamedAppearance::apply(reference, appearance(to));
        new ActionCueSettingsSection(defaults, presenter, &reference);
        const QStringList expected = shownColours(reference);
        ASSERT_GE(expected.size(), 3) << "the two values and a caption";
        EXPECT_EQ(shownColours(window), expected);
    }
}

} // namespace
} // namespace korvanta
