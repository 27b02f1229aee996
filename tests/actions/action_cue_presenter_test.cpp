#include "actions/action_cue_presenter.h"
#include "actions/action_cue_settings.h"

#include "fake_workspace.h"
#include "gesture_action_builders.h"
#include "virtual_scheduler.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace korvanta {
namespace {

// A presenter over its own settings, a virtual clock and a workspace whose
// display options the test sets.
class ActionCuePresenterTest : public testing::Test {
protected:
    void SetUp() override { m_defaults.setBool(ActionCueSettings::enabledKey, true); }

    ActionCueView* shown() const
    {
        ActionCuePanel* panel = m_presenter.panel();
        return panel && panel->isVisible() ? panel->content() : nullptr;
    }

    QTemporaryDir m_directory;
    UserDefaults m_defaults{QStringLiteral("cue"), m_directory.path()};
    VirtualScheduler m_scheduler;
    FakeWorkspace m_workspace;
    ActionCuePresenter m_presenter{m_scheduler, m_defaults, m_workspace};
};

TEST_F(ActionCuePresenterTest, LabelsAndSymbolsFollowTheAction)
{
    struct Row {
        const char* name;
        GestureAction action;
        int steps;
        const char* label;
        const char* symbol;
    };
    // The label names the shell the command really runs in.
    const std::string shellLabel = QFileInfo::exists(QStringLiteral("/bin/zsh")) ? "Run zsh command" : "Run sh command";
    const Row rows[] = {
        {"unconfigured", actionOf(ActionKind::unconfigured), 0, "No action", "questionmark.circle"},
        {"a preset shortcut", shortcut(8, ShortcutModifiers::command), 0, "Copy", "keyboard"},
        {"another shortcut", shortcut(10, ShortcutModifiers::command), 0, "Ctrl+Key 10", "keyboard"},
        {"middle click", actionOf(ActionKind::middleClick), 0, "Middle click", "computermouse.fill"},
        {"close window", actionOf(ActionKind::closeWindow), 0, "Close window", "xmark.rectangle"},
        {"web address", actionOf(ActionKind::openURL, QStringLiteral("https://example.com")), 0, "Open web address",
         "link"},
        {"a folder below home", actionOf(ActionKind::openFileOrFolder, QStringLiteral("~/Documents")), 0,
         "Open Documents", "folder"},
        {"a folder with a trailing slash", actionOf(ActionKind::openFileOrFolder, QStringLiteral("/srv/data/")), 0,
         "Open data", "folder"},
        {"an application", actionOf(ActionKind::launchApplication, QStringLiteral("/Applications/Notes.app")), 0,
         "Launch Notes", "app.dashed"},
        {"an application below home", actionOf(ActionKind::launchApplication, QStringLiteral("~/bin/editor")), 0,
         "Launch editor", "app.dashed"},
        {"shell command", actionOf(ActionKind::shellCommand, QStringLiteral("true")), 0, shellLabel.c_str(),
         "terminal"},
        {"toggle window", actionOf(ActionKind::toggleConfigurationWindow), 0, "Show or hide Korvanta", "macwindow"},
        {"disable all", actionOf(ActionKind::disableAllRules), 0, "Disable every rule", "pause.circle.fill"},
        {"volume down", actionOf(ActionKind::adjustVolume), -3, "Volume down", "speaker.wave.1.fill"},
        {"volume up", actionOf(ActionKind::adjustVolume), 2, "Volume up", "speaker.wave.3.fill"},
        {"volume without steps", actionOf(ActionKind::adjustVolume), 0, "Volume up", "speaker.wave.3.fill"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_presenter.show(row.action, row.steps, std::nullopt);
        ASSERT_TRUE(shown());
        EXPECT_EQ(shown()->label().toStdString(), row.label);
        EXPECT_EQ(shown()->systemImage().toStdString(), row.symbol);
    }
}

TEST_F(ActionCuePresenterTest, TheRulesTextReplacesTheLabelButNotTheSymbol)
{
    m_presenter.show(actionOf(ActionKind::middleClick), 0, QStringLiteral("Paste here"));
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->label(), QStringLiteral("Paste here"));
    EXPECT_EQ(shown()->systemImage(), QStringLiteral("computermouse.fill"));
    EXPECT_EQ(shown()->accessibleName(), QStringLiteral("Action triggered, Paste here"));
}

TEST_F(ActionCuePresenterTest, NothingShowsWhileTheCueIsSwitchedOffButThePreviewDoes)
{
    m_defaults.remove(ActionCueSettings::enabledKey);
    m_presenter.show(actionOf(ActionKind::middleClick), 0, std::nullopt);
    EXPECT_FALSE(shown());
    m_presenter.preview();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->label(), QStringLiteral("Copy"));
    EXPECT_EQ(shown()->systemImage(), QStringLiteral("keyboard"));
}

TEST_F(ActionCuePresenterTest, FadesInShowsForItsDurationAndFadesOut)
{
    m_defaults.setDouble(ActionCueSettings::durationKey, 1.5);
    const double start = m_scheduler.now();
    m_presenter.preview();
    ActionCuePanel* panel = m_presenter.panel();
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 0.0);
    m_scheduler.advanceTo(start + 0.08);
    EXPECT_GT(panel->windowOpacity(), 0.2);
    EXPECT_LT(panel->windowOpacity(), 0.8);
    m_scheduler.advanceTo(start + ActionCuePresenter::fadeInDuration + 0.02);
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);

    m_scheduler.advanceTo(start + 1.49);
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
    m_scheduler.advanceTo(start + 1.5 + 0.1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_LT(panel->windowOpacity(), 0.8);
    m_scheduler.advanceTo(start + 1.5 + ActionCuePresenter::fadeOutDuration + 0.05);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(m_scheduler.pendingCount(), 0u);
}

TEST_F(ActionCuePresenterTest, ASecondCueReplacesTheTextAtOnceAndHidesAFullDurationLater)
{
    m_defaults.setDouble(ActionCueSettings::durationKey, 1.5);
    const double start = m_scheduler.now();
    m_presenter.show(actionOf(ActionKind::middleClick), 0, std::nullopt);
    m_scheduler.advanceTo(start + 0.5);
    ActionCuePanel* panel = m_presenter.panel();
    m_presenter.show(actionOf(ActionKind::closeWindow), 0, std::nullopt);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->label(), QStringLiteral("Close window"));
    EXPECT_EQ(m_presenter.panel(), panel) << "the panel is reused";
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0) << "no second fade-in";

    m_scheduler.advanceTo(start + 1.5 + ActionCuePresenter::fadeOutDuration + 0.05);
    EXPECT_TRUE(panel->isVisible()) << "the first cue's hide does not take the second away";
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
    m_scheduler.advanceTo(start + 0.5 + 1.5 + ActionCuePresenter::fadeOutDuration + 0.05);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ActionCuePresenterTest, ACueDuringTheFadeOutStaysUpAtFullOpacity)
{
    m_defaults.setDouble(ActionCueSettings::durationKey, 0.5);
    const double start = m_scheduler.now();
    m_presenter.preview();
    m_scheduler.advanceTo(start + 0.5 + 0.1);
    ActionCuePanel* panel = m_presenter.panel();
    ASSERT_LT(panel->windowOpacity(), 1.0);
    m_presenter.show(actionOf(ActionKind::middleClick), 0, std::nullopt);
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
    m_scheduler.advanceTo(start + 0.6 + 0.4);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
    m_scheduler.advanceTo(start + 0.6 + 0.5 + ActionCuePresenter::fadeOutDuration + 0.05);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ActionCuePresenterTest, ReduceMotionShowsAndHidesWithoutAnimation)
{
    m_workspace.motionReduced = true;
    m_defaults.setDouble(ActionCueSettings::durationKey, 1.0);
    const double start = m_scheduler.now();
    m_presenter.preview();
    ActionCuePanel* panel = m_presenter.panel();
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
    m_scheduler.advanceTo(start + 0.999);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
    m_scheduler.advanceTo(start + 1.0);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ActionCuePresenterTest, BackgroundOpacityFollowsTheSettingUnlessTransparencyIsReduced)
{
    m_defaults.setDouble(ActionCueSettings::opacityKey, 0.4);
    m_presenter.preview();
    EXPECT_DOUBLE_EQ(m_presenter.panel()->backgroundAlpha(), 0.4);
    m_workspace.transparencyReduced = true;
    m_presenter.preview();
    EXPECT_DOUBLE_EQ(m_presenter.panel()->backgroundAlpha(), 1.0);
}

TEST_F(ActionCuePresenterTest, PlacedTwentyEightPointsFromTheEdgesOfThePointersScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    struct Row {
        const char* stored;
        QPoint expected;
    };
    const Row rows[] = {
        {nullptr, QPoint(area.x() + area.width() - 220 - 28, area.y() + 28)},
        {"topRight", QPoint(area.x() + area.width() - 220 - 28, area.y() + 28)},
        {"Center", QPoint(area.x() + area.width() - 220 - 28, area.y() + 28)},
        {"center", QPoint(area.x() + (area.width() - 220) / 2, area.y() + (area.height() - 44) / 2)},
        {"bottomRight", QPoint(area.x() + area.width() - 220 - 28, area.y() + area.height() - 44 - 28)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "absent");
        if (row.stored)
            m_defaults.setString(ActionCueSettings::positionKey, QString::fromLatin1(row.stored));
        else
            m_defaults.remove(ActionCueSettings::positionKey);
        m_presenter.preview();
        EXPECT_EQ(m_presenter.panel()->pos(), row.expected);
        EXPECT_EQ(m_presenter.panel()->size(), QSize(220, 44));
    }
}

TEST_F(ActionCuePresenterTest, ALongLabelIsCutInTheMiddleOnOneLine)
{
    const QString label = QStringLiteral("Start of a very long cue text that cannot possibly fit into the panel end");
    m_presenter.show(actionOf(ActionKind::middleClick), 0, label);
    ASSERT_TRUE(shown());
    const QString displayed = shown()->displayedLabel();
    EXPECT_LT(displayed.size(), label.size());
    EXPECT_TRUE(displayed.startsWith(QStringLiteral("Start")));
    EXPECT_TRUE(displayed.endsWith(QStringLiteral("end")));
    EXPECT_TRUE(displayed.contains(QChar(0x2026)));
    EXPECT_EQ(shown()->accessibleName(), QStringLiteral("Action triggered, ") + label);
}

TEST_F(ActionCuePresenterTest, APendingHideDoesNothingOnceThePresenterIsGone)
{
    auto presenter = std::make_unique<ActionCuePresenter>(m_scheduler, m_defaults, m_workspace);
    presenter->preview();
    presenter.reset();
    m_scheduler.advanceBy(10.0);
    SUCCEED();
}

TEST_F(ActionCuePresenterTest, ThePanelNeverTakesFocusOrInput)
{
    m_presenter.preview();
    ActionCuePanel* panel = m_presenter.panel();
    const Qt::WindowFlags flags = panel->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_NE(QApplication::activeWindow(), panel);
}

} // namespace
} // namespace korvanta
