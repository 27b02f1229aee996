#pragma once

#include "desktop_test.h"
#include "keyboard_group.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace korvanta {

// Desktop tests that switch the server's keyboard layout with setxkbmap; the
// layout found before the test is put back after it. Each starts and ends in
// the first group: the server keeps the locked group across new layouts, so
// a group switched to by one test would otherwise select the layout the next
// one reads.
class LayoutSwitchingDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        lockFirstGroup();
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
            lockFirstGroup();
        }
    }

    static void useLayout(const QString& layout)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout}), 0);
    }

private:
    static void lockFirstGroup()
    {
        EXPECT_TRUE(lockFirstKeyboardGroup()) << "the first keyboard group could not be locked";
    }

    QString m_savedLayout;
};

} // namespace korvanta
