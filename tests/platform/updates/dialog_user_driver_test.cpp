#include "platform/updates/dialog_user_driver.h"

#include "desktop_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

AppcastItem release()
{
    AppcastItem item;
    item.title = QStringLiteral("Korvanta 2.0");
    item.version = QStringLiteral("20");
    item.shortVersionString = QStringLiteral("2.0");
    item.enclosure.length = 3'400'000;
    return item;
}

const QString notes = QStringLiteral(
    "<h3>Korvanta 2.0</h3><ul><li>Corner draws recognise a circle drawn in either direction.</li>"
    "<li>Three-finger taps wait less when no double tap is configured.</li>"
    "<li>The action cue follows the pointer to the screen it is on.</li></ul>");

// The one update window on screen.
QDialog* shownWindow()
{
    QDialog* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            EXPECT_EQ(shown, nullptr) << "more than one update window";
            shown = dialog;
        }
    }
    return shown;
}

QAbstractButton* buttonNamed(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QAbstractButton*>())
        if (button->text().remove(u'&') == text)
            return button;
    return nullptr;
}

QStringList labelsOf(QWidget* window)
{
    QStringList texts;
    for (auto* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

class DialogUserDriverTest : public DesktopTest {
protected:
    void TearDown() override
    {
        driver.dismiss();
        QApplication::processEvents();
    }

    // Shows the window on the test desktop and keeps its picture.
    QDialog* capture(const char* name)
    {
        QDialog* window = shownWindow();
        EXPECT_TRUE(window);
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/update-%1.png").arg(QLatin1String(name))));
        return window;
    }

    DialogUserDriver driver;
};

TEST_F(DialogUserDriverTest, OffersTheNewVersionWithItsReleaseNotes)
{
    std::vector<UpdateChoice> choices;
    driver.showUpdateFound(release(), notes, QStringLiteral("1.0"), [&](UpdateChoice c) { choices.push_back(c); });
    QDialog* window = capture("found");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Software Update"));
    EXPECT_TRUE(labelsOf(window).contains(QStringLiteral("A new version of Korvanta is available!")));
    EXPECT_TRUE(labelsOf(window).contains(
        QStringLiteral("Korvanta 2.0 is now available—you have 1.0. Would you like to download it now?")));
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("either direction")));
    ASSERT_TRUE(buttonNamed(window, QStringLiteral("Skip This Version")));
    ASSERT_TRUE(buttonNamed(window, QStringLiteral("Remind Me Later")));
    ASSERT_TRUE(buttonNamed(window, QStringLiteral("Install Update")));

    buttonNamed(window, QStringLiteral("Install Update"))->click();
    QApplication::processEvents();
    EXPECT_EQ(choices, std::vector<UpdateChoice>({UpdateChoice::install}));
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(DialogUserDriverTest, EachButtonAnswersOnceAndClosingRemindsLater)
{
    struct Row {
        const char* name;
        std::function<void(QDialog*)> act;
        UpdateChoice expected;
    };
    const std::vector<Row> rows = {
        {"skip", [](QDialog* w) { buttonNamed(w, QStringLiteral("Skip This Version"))->click(); }, UpdateChoice::skip},
        {"later", [](QDialog* w) { buttonNamed(w, QStringLiteral("Remind Me Later"))->click(); },
         UpdateChoice::remindLater},
        {"closed", [](QDialog* w) { w->close(); }, UpdateChoice::remindLater},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<UpdateChoice> choices;
        driver.showUpdateFound(release(), {}, QStringLiteral("1.0"), [&](UpdateChoice c) { choices.push_back(c); });
        QDialog* window = shownWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->findChild<QTextBrowser*>()->toPlainText(),
                  QStringLiteral("No release notes were published for this version."));
        row.act(window);
        QApplication::processEvents();
        EXPECT_EQ(choices, std::vector<UpdateChoice>({row.expected}));
        EXPECT_EQ(shownWindow(), nullptr);
    }
}

TEST_F(DialogUserDriverTest, ShowsTheDownloadsProgressAndCancelsIt)
{
    int cancelled = 0;
    driver.showDownloading([&] { ++cancelled; });
    driver.showDownloadProgress(1'360'000, 3'400'000);
    QDialog* window = capture("downloading");
    ASSERT_TRUE(window);
    auto* bar = window->findChild<QProgressBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 400);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_TRUE(labelsOf(window).contains(QStringLiteral("Downloading update…")));

    buttonNamed(window, QStringLiteral("Cancel"))->click();
    QApplication::processEvents();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(DialogUserDriverTest, MovingOnToTheNextStepCancelsNothing)
{
    int cancelled = 0;
    driver.showChecking([&] { ++cancelled; });
    capture("checking");
    driver.showUpToDate(QStringLiteral("1.0"));
    QDialog* window = capture("up-to-date");
    ASSERT_TRUE(window);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(labelsOf(window), QStringList({"You’re up to date!", "Korvanta 1.0 is currently the newest version available."}));
}

TEST_F(DialogUserDriverTest, SaysWhatWentWrongAndWhereAReleaseWasSaved)
{
    driver.showError(QStringLiteral("The update is not signed by Korvanta’s publisher, so it was deleted. Please try "
                                    "again later."));
    QDialog* window = capture("error");
    ASSERT_TRUE(window);
    EXPECT_EQ(labelsOf(window).front(), QStringLiteral("Update Error!"));

    driver.showSavedToDownloads(release(), QStringLiteral("/home/user/Downloads/Korvanta-2.0.tar.gz"));
    window = capture("saved");
    ASSERT_TRUE(window);
    EXPECT_EQ(labelsOf(window).front(), QStringLiteral("Korvanta 2.0 has been downloaded"));

    std::vector<bool> answers;
    driver.showReadyToInstall(release(), [&](bool install) { answers.push_back(install); });
    window = capture("ready");
    ASSERT_TRUE(window);
    buttonNamed(window, QStringLiteral("Install and Relaunch"))->click();
    QApplication::processEvents();
    EXPECT_EQ(answers, std::vector<bool>({true}));
}

} // namespace
} // namespace korvanta
