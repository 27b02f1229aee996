#pragma once

#include "desktop_test.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace korvanta {

// Desktop tests that switch the server's keyboard layout with setxkbmap; the
// layout found before the test is put back after it.
class LayoutSwitchingDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        QProcess query;
        query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
        ASSERT_TRUE(query.waitForFinished(5000));
        const auto match = QRegularExpression(QStringLiteral("^layout:\\s*(\\S+)$"), QRegularExpression::MultilineOption)
                               .match(QString::fromLocal8Bit(query.readAllStandardOutput()));
        ASSERT_TRUE(match.hasMatch());
        m_savedLayout = match.captured(1);
    }

    void TearDown() override
    {
        if (!m_savedLayout.isEmpty()) {
            EXPECT_EQ(QProcess::execute(QStringLiteral("setxkbmap"),
                                        {QStringLiteral("-layout"), m_savedLayout, QStringLiteral("-option"), QString()}),
                      0);
        }
    }

    static void useLayout(const QString& layout)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout}), 0);
    }

private:
    QString m_savedLayout;
};

} // namespace korvanta
