#include "actions/action_cue_presenter.h"
#include "actions/action_executor.h"
#include "actions/app_action_notifier.h"
#include "model/shell_command_settings.h"

#include "fake_accessibility.h"
#include "fake_input_event_poster.h"
#include "fake_keyboard_layout.h"
#include "fake_workspace.h"
#include "virtual_scheduler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

// A real shell started the program's own way, from a background thread.
class ShellCommandTest : public testing::Test {
protected:
    void SetUp() override { m_defaults.setBool(QString::fromLatin1(ShellCommandSettings::enabledKey.data()), true); }

    void run(const QString& command)
    {
        GestureAction action;
        action.kind = ActionKind::shellCommand;
        action.value = command;
        action.shellCommandAcknowledged = true;
        ActionExecutor::execute(m_environment, action, 0, false, std::nullopt);
    }

    // Waits, in short steps, for the shell to have written `path`.
    static bool appears(const QString& path, int milliseconds)
    {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            if (QFile::exists(path) && QFile(path).size() > 0)
                return true;
            QTest::qWait(20);
        }
        return QFile::exists(path);
    }

    QTemporaryDir m_directory;
    UserDefaults m_defaults{QStringLiteral("shell"), m_directory.path()};
    VirtualScheduler m_scheduler;
    FakeInputEventPoster m_input;
    FakeAccessibility m_accessibility;
    FakeWorkspace m_workspace;
    FakeKeyboardLayout m_layout;
    ActionCuePresenter m_presenter{m_scheduler, m_defaults, m_workspace};
    AppActionNotifier m_appActions;
    ActionEnvironment m_environment{m_input,     m_accessibility, m_workspace,  m_layout,
                                    m_presenter, m_appActions,    m_defaults,   m_scheduler,
                                    [] {},       ActionExecutor::startDetachedInBackground};
};

TEST_F(ShellCommandTest, ACommandRunsEndToEndAndWritesItsMarker)
{
    const QString marker = m_directory.filePath(QStringLiteral("marker"));
    // The blanks around the command reach the shell as typed.
    run(QStringLiteral("  printf '%s' \"$0\" > '") + marker + QStringLiteral("'  "));
    ASSERT_TRUE(appears(marker, 10000));
    QFile written(marker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().endsWith(ActionExecutor::shellProgram().section(QLatin1Char('/'), -1).toUtf8()));
}

TEST_F(ShellCommandTest, ACommandOfBlanksIsNotRun)
{
    run(QStringLiteral("   \n\t "));
    QThreadPool::globalInstance()->waitForDone(2000);
    EXPECT_EQ(QDir(m_directory.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("shell.json")});
}

} // namespace
} // namespace korvanta
