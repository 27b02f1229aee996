#include "app/app_appearance_setting.h"
#include "app/window_appearance_bridge.h"
#include "app/window_appearance_view.h"

#include "platform/defaults/user_defaults.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace korvanta {
namespace {

// Counts the palette changes the window is given.
class PaletteChangeCounter : public QObject {
public:
    explicit PaletteChangeCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};

QColor windowColour(AppAppearance appearance)
{
    return namedAppearance(appearance)->palette.color(QPalette::Window);
}

class WindowAppearanceTest : public testing::Test {
protected:
    // A configuration window on screen with a view of the given preference.
    WindowAppearanceView* shownWithView(AppAppearance appearance)
    {
        window.show();
        return WindowAppearanceBridge{appearance}.makeView(&window);
    }

    std::optional<QString> ownAppearance() const { return NamedAppearance::nameOf(window); }
    bool followsTheDesktop() const
    {
        return !ownAppearance() && !window.testAttribute(Qt::WA_SetPalette)
            && window.palette().color(QPalette::Window) == QApplication::palette().color(QPalette::Window);
    }

    QMainWindow window;
};

TEST_F(WindowAppearanceTest, ThePreferenceTakesEffectWhenTheViewEntersTheWindow)
{
    // Made before it is in any window: nothing to apply yet.
    WindowAppearanceView* view = WindowAppearanceBridge{AppAppearance::dark}.makeView(nullptr);
    std::unique_ptr<WindowAppearanceView> owner(view);
    EXPECT_EQ(view->appearancePreference(), AppAppearance::dark);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(NamedAppearance::nameOf(*view));
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetPalette));

    // Put into the window before it is first shown, it waits for the window
    // to appear.
    view->setParent(&window);
    owner.release();
    EXPECT_FALSE(ownAppearance());
    window.show();
    EXPECT_EQ(ownAppearance(), QStringLiteral("darkAqua"));
    EXPECT_EQ(window.palette().color(QPalette::Window), windowColour(AppAppearance::dark));

    // Inside content that goes into a window already on screen.
    QMainWindow other;
    other.show();
    auto* content = new QWidget;
    WindowAppearanceBridge{AppAppearance::light}.makeView(content);
    EXPECT_FALSE(NamedAppearance::nameOf(*content));
    other.setCentralWidget(content);
    QCoreApplication::processEvents();
    EXPECT_EQ(NamedAppearance::nameOf(other), QStringLiteral("aqua"));
    EXPECT_EQ(other.palette().color(QPalette::Window), windowColour(AppAppearance::light));
    EXPECT_FALSE(content->testAttribute(Qt::WA_SetPalette));
    // The first window keeps its own.
    EXPECT_EQ(ownAppearance(), QStringLiteral("darkAqua"));
}

TEST_F(WindowAppearanceTest, SystemTakesTheWindowsOwnAppearanceAwayAndSystemAgainChangesNothing)
{
    WindowAppearanceView* view = shownWithView(AppAppearance::dark);
    ASSERT_EQ(ownAppearance(), QStringLiteral("darkAqua"));

    WindowAppearanceBridge{AppAppearance::system}.updateView(*view);
    EXPECT_TRUE(followsTheDesktop());

    PaletteChangeCounter changes(window);
    WindowAppearanceBridge{AppAppearance::system}.updateView(*view);
    view->applyAppearance();
    EXPECT_EQ(changes.count, 0);
    EXPECT_TRUE(followsTheDesktop());
}

TEST_F(WindowAppearanceTest, AWindowThatAlreadyWearsTheAppearanceIsNotGivenItAgain)
{
    WindowAppearanceView* view = shownWithView(AppAppearance::system);
    NamedAppearance::apply(window, NamedAppearance::named(NamedAppearance::aqua));
    // Only the name is compared: a palette changed elsewhere under the same
    // name stays.
    QPalette tinted = window.palette();
    tinted.setColor(QPalette::Window, Qt::magenta);
    window.setPalette(tinted);

    PaletteChangeCounter changes(window);
    WindowAppearanceBridge{AppAppearance::light}.updateView(*view);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::magenta));

    WindowAppearanceBridge{AppAppearance::dark}.updateView(*view);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(ownAppearance(), QStringLiteral("darkAqua"));
}

TEST_F(WindowAppearanceTest, AnUpdateThatRepeatsThePreferenceAppliesNothing)
{
    WindowAppearanceView* view = shownWithView(AppAppearance::dark);
    // Changed elsewhere in the meantime.
    NamedAppearance::apply(window, NamedAppearance::named(NamedAppearance::aqua));

    WindowAppearanceBridge{AppAppearance::dark}.updateView(*view);
    EXPECT_EQ(ownAppearance(), QStringLiteral("aqua"));

    // Showing the window again is no entering of it.
    window.hide();
    window.show();
    EXPECT_EQ(ownAppearance(), QStringLiteral("aqua"));
}

TEST_F(WindowAppearanceTest, TheWindowFollowsEveryChangeOfTheSettingAndNothingElseDoes)
{
    QTemporaryDir directory;
    UserDefaults defaults(QStringLiteral("appearance"), directory.path());
    defaults.setString(QLatin1String(AppAppearanceSetting::storageKey), QStringLiteral("dark"));
    AppAppearanceSetting setting(defaults);
    const QPalette desktop = QApplication::palette();
    QWidget bystander;
    bystander.show();

    auto* content = new QWidget;
    WindowAppearanceBridge::attach(*content, setting);
    window.setCentralWidget(content);
    window.show();
    EXPECT_EQ(ownAppearance(), QStringLiteral("darkAqua"));

    struct Step {
        AppAppearance chosen;
        std::optional<QString> appearance;
    };
    const Step steps[] = {
        {AppAppearance::light, QStringLiteral("aqua")},
        {AppAppearance::system, std::nullopt},
        {AppAppearance::dark, QStringLiteral("darkAqua")},
        {AppAppearance::dark, QStringLiteral("darkAqua")},
        {AppAppearance::system, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(rawValue(step.chosen)));
        setting.setAppearance(step.chosen);
        EXPECT_EQ(ownAppearance(), step.appearance);
        EXPECT_FALSE(NamedAppearance::nameOf(bystander));
        EXPECT_FALSE(bystander.testAttribute(Qt::WA_SetPalette));
        EXPECT_EQ(QApplication::palette(), desktop);
    }
    EXPECT_TRUE(followsTheDesktop());

    // The view goes with the content; later changes reach nothing.
    delete window.takeCentralWidget();
    setting.setAppearance(AppAppearance::dark);
    EXPECT_FALSE(ownAppearance());
}

} // namespace
} // namespace korvanta
