#include "actions/action_cue_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace korvanta {
namespace {

class ActionCueSettingsTest : public testing::Test {
protected:
    QTemporaryDir m_directory;
    UserDefaults m_defaults{QStringLiteral("cue-settings"), m_directory.path()};
};

TEST(ActionCuePosition, RawValuesTitlesAndOrder)
{
    ASSERT_EQ(allActionCuePositions.size(), 3u);
    EXPECT_EQ(allActionCuePositions[0], ActionCuePosition::center);
    EXPECT_EQ(allActionCuePositions[1], ActionCuePosition::topRight);
    EXPECT_EQ(allActionCuePositions[2], ActionCuePosition::bottomRight);
    EXPECT_EQ(title(ActionCuePosition::center), "Center");
    EXPECT_EQ(title(ActionCuePosition::topRight), "Top right");
    EXPECT_EQ(title(ActionCuePosition::bottomRight), "Bottom right");
    for (const auto position : allActionCuePositions)
        EXPECT_EQ(actionCuePositionFromRawValue(rawValue(position)), position);
    for (const char* raw : {"Center", "topright", "top right", "", "bottomRight "}) {
        SCOPED_TRACE(raw);
        EXPECT_FALSE(actionCuePositionFromRawValue(raw).has_value());
    }
}

TEST_F(ActionCueSettingsTest, DurationDefaultsAndClamps)
{
    struct Row {
        const char* name;
        std::optional<UserDefaults::Value> stored;
        double expected;
    };
    const Row rows[] = {
        {"absent", std::nullopt, 1.5},
        {"inside the range", UserDefaults::Value(2.5), 2.5},
        {"below the minimum", UserDefaults::Value(0.1), 0.5},
        {"above the maximum", UserDefaults::Value(12.0), 5.0},
        {"largest finite double", UserDefaults::Value(std::numeric_limits<double>::max()), 5.0},
        {"infinite", UserDefaults::Value(std::numeric_limits<double>::infinity()), 1.5},
        {"not a number", UserDefaults::Value(std::numeric_limits<double>::quiet_NaN()), 1.5},
        {"an integer", UserDefaults::Value(std::int64_t{3}), 3.0},
        {"a string that is no number", UserDefaults::Value(QStringLiteral("slow")), 0.5},
        {"a string holding a number", UserDefaults::Value(QStringLiteral("2")), 2.0},
        {"a Boolean", UserDefaults::Value(true), 1.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.stored)
            m_defaults.setValue(ActionCueSettings::durationKey, *row.stored);
        else
            m_defaults.remove(ActionCueSettings::durationKey);
        EXPECT_DOUBLE_EQ(ActionCueSettings::duration(m_defaults), row.expected);
    }
}

TEST_F(ActionCueSettingsTest, OpacityDefaultsAndClamps)
{
    EXPECT_DOUBLE_EQ(ActionCueSettings::backgroundOpacity(m_defaults), 0.62);
    m_defaults.setDouble(ActionCueSettings::opacityKey, 1.0);
    EXPECT_DOUBLE_EQ(ActionCueSettings::backgroundOpacity(m_defaults), 0.9);
    m_defaults.setDouble(ActionCueSettings::opacityKey, 0.0);
    EXPECT_DOUBLE_EQ(ActionCueSettings::backgroundOpacity(m_defaults), 0.25);
    m_defaults.setDouble(ActionCueSettings::opacityKey, 0.4);
    EXPECT_DOUBLE_EQ(ActionCueSettings::backgroundOpacity(m_defaults), 0.4);
    // The two settings are read under their own keys.
    EXPECT_DOUBLE_EQ(ActionCueSettings::duration(m_defaults), 1.5);
}

TEST_F(ActionCueSettingsTest, PositionAcceptsOnlyExactRawValues)
{
    EXPECT_EQ(ActionCueSettings::position(m_defaults), ActionCuePosition::topRight);
    m_defaults.setString(ActionCueSettings::positionKey, QStringLiteral("center"));
    EXPECT_EQ(ActionCueSettings::position(m_defaults), ActionCuePosition::center);
    m_defaults.setString(ActionCueSettings::positionKey, QStringLiteral("bottomRight"));
    EXPECT_EQ(ActionCueSettings::position(m_defaults), ActionCuePosition::bottomRight);
    m_defaults.setString(ActionCueSettings::positionKey, QStringLiteral("Center"));
    EXPECT_EQ(ActionCueSettings::position(m_defaults), ActionCuePosition::topRight);
    m_defaults.setInteger(ActionCueSettings::positionKey, 0);
    EXPECT_EQ(ActionCueSettings::position(m_defaults), ActionCuePosition::topRight);
}

TEST_F(ActionCueSettingsTest, SwitchIsOffUnlessStoredTrue)
{
    EXPECT_FALSE(ActionCueSettings::isEnabled(m_defaults));
    m_defaults.setString(ActionCueSettings::enabledKey, QStringLiteral("true"));
    EXPECT_FALSE(ActionCueSettings::isEnabled(m_defaults));
    m_defaults.setBool(ActionCueSettings::enabledKey, true);
    EXPECT_TRUE(ActionCueSettings::isEnabled(m_defaults));
}

} // namespace
} // namespace korvanta
