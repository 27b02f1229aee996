#include "actions/window_tiling_executor.h"

#include "fake_accessibility.h"
#include "virtual_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvanta {
namespace {

using Kind = AccessibilityElementKind;

constexpr ProcessId otherApplication = 4242;

AccessibilityElement menuElement(int index)
{
    return AccessibilityElement{Kind::menu, otherApplication, 0, index};
}

// Another application's menu bar: a Window menu (depth 1) holding the tiling
// item (depth 2) among some others, on a virtual clock.
struct OtherMenuBar {
    OtherMenuBar()
    {
        m_accessibility.frontmost = otherApplication;
        m_accessibility.setAttribute(m_application, "AXMenuBar", AttributeResult::of(m_menuBar));
        m_accessibility.setAttribute(m_menuBar, "AXChildren",
                                     AttributeResult::of(std::vector<AccessibilityElement>{m_windowMenu}));
        m_accessibility.setAttribute(m_windowMenu, "AXChildren",
                                     AttributeResult::of(std::vector<AccessibilityElement>{m_otherItem, m_item}));
        m_accessibility.setAttribute(m_otherItem, "AXIdentifier", AttributeResult::of(QStringLiteral("_zoomFill:")));
        m_accessibility.setAttribute(m_item, "AXIdentifier", AttributeResult::of(QStringLiteral("_zoomLeft:")));
        m_accessibility.setAttribute(m_item, "AXEnabled", AttributeResult::of(true));
        m_accessibility.setAction(m_item, "AXPress");
    }

    bool execute() { return WindowTilingExecutor::execute(WindowTilingMenuCommand::left, m_accessibility, m_clock); }

    // Each request takes `seconds` of virtual time.
    void makeEachRequestTake(double seconds)
    {
        m_accessibility.onRequest = [this, seconds](const FakeAccessibility::Request&) { m_clock.advanceBy(seconds); };
    }

    FakeAccessibility m_accessibility;
    VirtualScheduler m_clock;
    AccessibilityElement m_application{Kind::application, otherApplication};
    AccessibilityElement m_menuBar{Kind::menuBar, otherApplication};
    AccessibilityElement m_windowMenu = menuElement(-1);
    AccessibilityElement m_otherItem{Kind::menuItem, otherApplication, 0, 0};
    AccessibilityElement m_item{Kind::menuItem, otherApplication, 0, 2};
};

class WindowTilingTest : public testing::Test, protected OtherMenuBar {};

TEST_F(WindowTilingTest, PressesTheItemFoundByItsIdentifier)
{
    EXPECT_TRUE(execute());
    const auto performed = m_accessibility.performed();
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0].element, m_item);
    EXPECT_EQ(performed[0].name, "AXPress");
    for (const auto& request : m_accessibility.requests)
        EXPECT_LE(request.messagingTimeout, WindowTilingExecutor::maximumCallTimeout) << request.name;
}

TEST_F(WindowTilingTest, FailsWithoutPressingWhenSomethingIsWrong)
{
    struct Row {
        const char* name;
        std::function<void(OtherMenuBar&)> spoil;
    };
    const Row rows[] = {
        {"not trusted", [](OtherMenuBar& t) { t.m_accessibility.trusted = false; }},
        {"no frontmost application", [](OtherMenuBar& t) { t.m_accessibility.frontmost.reset(); }},
        {"no menu bar",
         [](OtherMenuBar& t) {
             t.m_accessibility.setAttribute(t.m_application, "AXMenuBar",
                                            AttributeResult::failure(AccessibilityError::noValue));
         }},
        {"no such item",
         [](OtherMenuBar& t) {
             t.m_accessibility.setAttribute(t.m_item, "AXIdentifier", AttributeResult::of(QStringLiteral("_zoomTop:")));
         }},
        {"a disabled item",
         [](OtherMenuBar& t) { t.m_accessibility.setAttribute(t.m_item, "AXEnabled", AttributeResult::of(false)); }},
        {"the user switched applications during the search",
         [](OtherMenuBar& t) {
             t.m_accessibility.onRequest = [&t](const FakeAccessibility::Request& request) {
                 if (request.name == "AXEnabled")
                     t.m_accessibility.frontmost = 99;
             };
         }},
        {"time-outs refused", [](OtherMenuBar& t) { t.m_accessibility.acceptsTimeouts = false; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OtherMenuBar fresh;
        row.spoil(fresh);
        EXPECT_FALSE(fresh.execute());
        EXPECT_TRUE(fresh.m_accessibility.performed().empty());
    }
}

TEST_F(WindowTilingTest, AnUnresponsiveApplicationIsGivenUpAtTheDeadline)
{
    const double start = m_clock.now();
    // Every request runs out its whole time-out, as a hung application does.
    m_accessibility.onRequest = [this](const FakeAccessibility::Request& request) {
        m_clock.advanceBy(request.messagingTimeout);
    };
    m_accessibility.setAttribute(m_item, "AXIdentifier", AttributeResult::failure(AccessibilityError::timeout));
    EXPECT_FALSE(execute());
    EXPECT_LE(m_clock.now() - start, WindowTilingExecutor::searchDuration + 1e-9);
    // Each time-out was what was left, never more than one call's share.
    double elapsed = 0;
    for (const double timeout : m_accessibility.timeoutsSet) {
        EXPECT_LE(timeout, std::min(WindowTilingExecutor::maximumCallTimeout,
                                    WindowTilingExecutor::searchDuration - elapsed) + 1e-9);
        elapsed += timeout;
    }
}

TEST_F(WindowTilingTest, ALargeMenuBarExhaustsTheElementBudgetBeforeTheDeadline)
{
    std::vector<AccessibilityElement> many;
    for (int i = 0; i < 1200; ++i)
        many.push_back(AccessibilityElement{Kind::menuItem, otherApplication, 0, 100 + i});
    many.push_back(m_item);
    m_accessibility.setAttribute(m_windowMenu, "AXChildren", AttributeResult::of(many));
    makeEachRequestTake(1e-5);
    const double start = m_clock.now();
    EXPECT_FALSE(execute());
    EXPECT_LT(m_clock.now() - start, WindowTilingExecutor::searchDuration);
    const auto identifierReads = std::count_if(m_accessibility.requests.begin(), m_accessibility.requests.end(),
                                               [](const auto& request) { return request.name == "AXIdentifier"; });
    EXPECT_EQ(identifierReads, WindowTilingExecutor::elementBudget);
}

TEST_F(WindowTilingTest, AnItemDeeperThanTwelveLevelsIsNotFound)
{
    // menu bar (0) -> Window menu (1) -> nested menus -> the item.
    auto nestTo = [this](int itemDepth) {
        AccessibilityElement parent = m_windowMenu;
        for (int depth = 2; depth < itemDepth; ++depth) {
            const AccessibilityElement nested = menuElement(depth);
            m_accessibility.setAttribute(parent, "AXChildren",
                                         AttributeResult::of(std::vector<AccessibilityElement>{nested}));
            parent = nested;
        }
        m_accessibility.setAttribute(parent, "AXChildren", AttributeResult::of(std::vector<AccessibilityElement>{m_item}));
    };
    nestTo(13);
    EXPECT_FALSE(execute());
    nestTo(12);
    EXPECT_TRUE(execute());
}

} // namespace
} // namespace korvanta
