#include "platform/appearance/named_appearance.h"
#include "ui/advanced_actions_settings_section.h"
#include "ui/content_view.h"
#include "ui/settings_view.h"
#include "ui/toggle_switch.h"

#include "rule_fixtures.h"
#include "window_fixture.h"

#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

namespace korvanta {
namespace {

// The two looks the pictures are taken in.
struct Look {
    const char* appearanceName;
    AppAppearance appearance;
    const char* suffix;
};
constexpr Look looks[] = {
    {NamedAppearance::aqua, AppAppearance::light, "light"},
    {NamedAppearance::darkAqua, AppAppearance::dark, "dark"},
};

// The settings page in the configuration window on the test desktop, in both
// appearances; its pictures land in screenshots/ of the build tree, to be
// looked at.
class SettingsViewDesktopTest : public WindowFixture {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display: run under scripts/with-test-desktop";
        QDir().mkpath(QStringLiteral(KORVANTA_SCREENSHOT_DIR));
        startListening();
    }

    // The window as the program shows it with Settings chosen.
    SettingsView* showSettings(const Look& look)
    {
        rules.store.setRules({testing::tapRule(QStringLiteral("Copy"), true)});
        // The picker shows the look the window is given.
        appearance.setAppearance(look.appearance);
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Korvanta"));
        NamedAppearance::apply(*window, NamedAppearance::named(QString::fromLatin1(look.appearanceName)));
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new ContentView(environment());
        layout->addWidget(view);
        window->resize(ContentView::minimumWidth + 120, ContentView::minimumHeight + 80);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view->openSettings();
        QTest::qWait(100);
        return qobject_cast<SettingsView*>(view->detailPage());
    }

    static void save(const QImage& image, const QString& name, const Look& look)
    {
        EXPECT_TRUE(image.save(QStringLiteral(KORVANTA_SCREENSHOT_DIR "/") + name + QLatin1Char('_')
                               + QString::fromLatin1(look.suffix) + QStringLiteral(".png")));
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(SettingsViewDesktopTest, ThePageScrolledThroughItsSixSections)
{
    for (const Look& look : looks) {
        SCOPED_TRACE(look.suffix);
        SettingsView* page = showSettings(look);
        ASSERT_TRUE(page);
        QScrollBar* scroll = page->verticalScrollBar();
        ASSERT_GT(scroll->maximum(), 0) << "the six sections fit without scrolling";
        // Each picture overlaps the one before by a little, so nothing falls between two.
        const int stride = page->viewport()->height() - 60;
        int part = 1;
        for (int offset = 0;; offset += stride) {
            scroll->setValue(std::min(offset, scroll->maximum()));
            QTest::qWait(50);
            save(window->grab().toImage(), QStringLiteral("settings_%1").arg(part++), look);
            if (offset >= scroll->maximum())
                break;
        }
        EXPECT_GE(part, 3);
        window.reset();
    }
}

TEST_F(SettingsViewDesktopTest, TheShellCommandAlert)
{
    for (const Look& look : looks) {
        SCOPED_TRACE(look.suffix);
        SettingsView* page = showSettings(look);
        ASSERT_TRUE(page);
        AdvancedActionsSettingsSection* section = page->advancedActionsSection();
        page->ensureWidgetVisible(section);
        QTest::mouseClick(section->shellCommandsSwitch(), Qt::LeftButton);
        QMessageBox* alert = section->shellCommandWarning();
        ASSERT_TRUE(alert);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        QTest::qWait(300);
        save(alert->grab().toImage(), QStringLiteral("settings_shell_command_alert"), look);
        // The alert over the window, as the user sees it.
        const QRect frame = window->frameGeometry();
        save(window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(),
             QStringLiteral("settings_shell_command_alert_window"), look);
        alert->button(QMessageBox::Cancel)->click();
        QTest::qWait(0);
        EXPECT_FALSE(section->shellCommandsSwitch()->isChecked());
        window.reset();
    }
}

} // namespace
} // namespace korvanta
