#include "platform/input/xtest_input_event_poster.h"
#include "platform/x11/shared_x_connection.h"
#include "ui/content_view.h"
#include "ui/sidebar_footer.h"

#include "window_fixture.h"

#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace korvanta {
namespace {

using testing::tapRule;

// The window's shortcuts, pressed on the test desktop's keyboard as the user
// presses them.
class ContentViewDesktopTest : public WindowFixture {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display: run under scripts/with-test-desktop";
        connection = std::make_unique<SharedXConnection>();
        input = std::make_unique<XTestInputEventPoster>(*connection);
    }

    // Ctrl and the key at a virtual key code, down and up.
    void press(std::uint16_t virtualKey)
    {
        ASSERT_TRUE(input->postKey(virtualKey, KeyTransition::down, EventFlag::command));
        ASSERT_TRUE(input->postKey(virtualKey, KeyTransition::up, EventFlag::command));
        // A button's shortcut clicks it as a click with the pointer would,
        // which lets the press show for a moment before it acts.
        QTest::qWait(300);
    }

    static constexpr std::uint16_t keyN = 45;
    static constexpr std::uint16_t keyComma = 43;

    std::unique_ptr<SharedXConnection> connection;
    std::unique_ptr<XTestInputEventPoster> input;
    std::unique_ptr<ContentView> view;
};

TEST_F(ContentViewDesktopTest, CtrlNAddsOnlyWhileAddingIsAllowedAndCtrlCommaOpensSettings)
{
    rules.store.setRules({tapRule(QStringLiteral("A"), true), tapRule(QStringLiteral("B"), true)});
    view = std::make_unique<ContentView>(environment());
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

    view->select(SidebarSelection::gesture(rules.store.rules().at(0).id));
    ASSERT_FALSE(view->footer()->addButton()->isEnabled()) << "the selected rule clashes";
    press(keyN);
    EXPECT_EQ(rules.store.rules().size(), 2);

    view->select(SidebarSelection::overview());
    press(keyN);
    ASSERT_EQ(rules.store.rules().size(), 3);
    EXPECT_EQ(view->selection(), SidebarSelection::gesture(rules.store.rules().last().id));
    press(keyN);
    EXPECT_EQ(rules.store.rules().size(), 3) << "the new blank rule must be completed first";

    press(keyComma);
    EXPECT_EQ(view->selection(), SidebarSelection::settings());
}

} // namespace
} // namespace korvanta
