#include "actions/keyboard_layout_resolver.h"
#include "platform/keyboard/keyboard_layout.h"

#include "desktop_test.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

// Switches the server's layout with setxkbmap and puts the one it found back.
class KeyboardLayoutResolverDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        QProcess query;
        query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
        ASSERT_TRUE(query.waitForFinished(5000));
        const auto match = QRegularExpression(QStringLiteral("^layout:\\s*(\\S+)$"),
                                              QRegularExpression::MultilineOption)
                               .match(QString::fromLocal8Bit(query.readAllStandardOutput()));
        ASSERT_TRUE(match.hasMatch());
        m_savedLayout = match.captured(1);
    }

    void TearDown() override
    {
        if (!m_savedLayout.isEmpty()) {
            EXPECT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), m_savedLayout}), 0);
        }
    }

    QString m_savedLayout;
};

TEST_F(KeyboardLayoutResolverDesktopTest, ShortcutLettersFollowTheLayoutActiveAtEachCall)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("de")}), 0);
    // On German keyboards Z and Y trade places.
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Z"), 6), 16);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Y"), 16), 6);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("C"), 8), 8);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Space"), 49), 49);

    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")}), 0);
    EXPECT_EQ(KeyboardLayoutResolver::keyCode(QStringLiteral("Z"), 6), 6);
}

} // namespace
} // namespace korvanta
