#include "platform/updates/dialog_user_driver.h"
#include "platform/updates/release_notes_document.h"

#include "desktop_test.h"
#include "qt_test_printers.h"
#include "release_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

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

// Files a feed might name, in a folder that tells whenever one of them is
// opened: a plain file, and a named pipe whose writer waits in a thread of
// its own, so that each reader that opens it gets an end instead of hanging.
class BaitFolder {
public:
    BaitFolder()
        : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        writeFile(file(), "body { background: red }");
        mkfifo(QFile::encodeName(pipe()).constData(), 0600);
        inotify_add_watch(m_watch, QFile::encodeName(m_folder.path()).constData(), IN_OPEN);
        m_writer = std::thread([this, path = QFile::encodeName(pipe())] {
            while (!m_done) {
                const int fd = ::open(path.constData(), O_WRONLY);
                if (fd < 0)
                    return;
                [[maybe_unused]] const ssize_t written = ::write(fd, "x", 1);
                ::close(fd);
            }
        });
    }

    ~BaitFolder()
    {
        // Lets the pipe's writer go: it waits for a reader.
        m_done = true;
        const int fd = ::open(QFile::encodeName(pipe()).constData(), O_RDONLY | O_NONBLOCK);
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
        ::close(m_watch);
    }

    QString file() const { return m_folder.filePath(QStringLiteral("notes.css")); }
    QString pipe() const { return m_folder.filePath(QStringLiteral("pipe")); }

    // The names opened in the folder since it was made.
    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = ::read(m_watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                names << QString::fromUtf8(event->len ? event->name : "(the folder)");
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    QTemporaryDir m_folder;
    int m_watch;
    std::atomic<bool> m_done = false;
    std::thread m_writer;
};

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

TEST_F(DialogUserDriverTest, NothingTheReleaseNotesNameIsOpened)
{
    BaitFolder bait;
    const QString file = QUrl::fromLocalFile(bait.file()).toString();
    const std::vector<std::pair<const char*, QString>> rows = {
        {"a local file", file},
        {"a named pipe", bait.pipe()},
        {"a device that never ends", QStringLiteral("/dev/zero")},
    };
    for (const auto& [name, target] : rows) {
        SCOPED_TRACE(name);
        const QString hostile = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                               "<body background=\"%1\"><p>Calmer taps.</p><img src=\"%1\">"
                                               "<table background=\"%1\"><tr><td>cell</td></tr></table></body></html>")
                                    .arg(target);
        driver.showUpdateFound(release(), hostile, QStringLiteral("1.0"), [](UpdateChoice) {});
        QDialog* window = shownWindow();
        ASSERT_TRUE(window);
        auto* browser = window->findChild<QTextBrowser*>();
        ASSERT_TRUE(browser);
        auto* document = qobject_cast<ReleaseNotesDocument*>(browser->document());
        ASSERT_TRUE(document) << "the notes are laid out by a document that loads nothing";
        QSignalSpy refused(document, &ReleaseNotesDocument::resourceRefused);
        // Laid out and painted, as on the screen: images and backgrounds are asked for then.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        browser->grab();
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Calmer taps.")));
        QStringList asked;
        for (const QList<QVariant>& call : refused)
            asked << call[1].toUrl().toString();
        EXPECT_TRUE(asked.contains(target)) << asked.join(u' ').toStdString();
        EXPECT_EQ(bait.opened(), QStringList());
        driver.dismiss();
        QApplication::processEvents();
    }
}

TEST_F(DialogUserDriverTest, EveryTextFromTheFeedIsShownAsWritten)
{
    BaitFolder bait;
    AppcastItem hostile = release();
    hostile.shortVersionString = QStringLiteral("<img src=\"%1\">").arg(bait.file());
    const QString shown = QStringLiteral("Korvanta <img src=\"%1\">").arg(bait.file());
    const std::vector<std::pair<const char*, std::function<void()>>> rows = {
        {"downloaded", [&] { driver.showSavedToDownloads(hostile, QStringLiteral("/home/user/Downloads/x.tar.gz")); }},
        {"ready to install", [&] { driver.showReadyToInstall(hostile, [](bool) {}); }},
        {"offered", [&] { driver.showUpdateFound(hostile, {}, QStringLiteral("1.0"), [](UpdateChoice) {}); }},
        {"up to date", [&] { driver.showUpToDate(hostile.shortVersionString); }},
        {"an error", [&] { driver.showError(QStringLiteral("The update archive could not be read: ") + shown); }},
    };
    for (const auto& [name, show] : rows) {
        SCOPED_TRACE(name);
        show();
        QDialog* window = shownWindow();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->grab();
        bool named = false;
        for (auto* label : window->findChildren<QLabel*>()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            named = named || label->text().contains(shown);
        }
        EXPECT_TRUE(named) << "the version is shown as the feed wrote it";
        EXPECT_EQ(bait.opened(), QStringList());
        driver.dismiss();
        QApplication::processEvents();
    }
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
