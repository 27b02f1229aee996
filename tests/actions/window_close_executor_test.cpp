#include "actions/application_menu_registry.h"
#include "actions/window_close_executor.h"

#include "fake_accessibility.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korvanta {
namespace {

using Kind = AccessibilityElementKind;

constexpr ProcessId otherApplication = 4242;

// Another application whose focused window can be closed, unless a row
// spoils one of its attributes.
struct OtherApplication {
    OtherApplication()
    {
        m_accessibility.frontmost = otherApplication;
        m_accessibility.setAttribute(m_application, "AXFocusedWindow", AttributeResult::of(m_window));
        m_accessibility.setAttribute(m_window, "AXRole", AttributeResult::of(QStringLiteral("AXWindow")));
        m_accessibility.setAttribute(m_window, "AXMinimized", AttributeResult::of(false));
        m_accessibility.setAttribute(m_window, "AXChildren",
                                     AttributeResult::of(std::vector<AccessibilityElement>{m_closeButton}));
        m_accessibility.setAttribute(m_closeButton, "AXRole", AttributeResult::of(QStringLiteral("AXButton")));
        m_accessibility.setAttribute(m_window, "AXCloseButton", AttributeResult::of(m_closeButton));
        m_accessibility.setAttribute(m_closeButton, "AXEnabled", AttributeResult::of(true));
        m_accessibility.setAction(m_closeButton, "AXPress");
    }

    bool pressedTheCloseButton() const
    {
        const auto performed = m_accessibility.performed();
        return performed.size() == 1 && performed[0].element == m_closeButton && performed[0].name == "AXPress";
    }

    FakeAccessibility m_accessibility;
    AccessibilityElement m_application{Kind::application, otherApplication};
    AccessibilityElement m_window{Kind::window, otherApplication, 77};
    AccessibilityElement m_closeButton{Kind::closeButton, otherApplication, 77};
};

class WindowCloseTest : public testing::Test, protected OtherApplication {};

TEST_F(WindowCloseTest, PressesTheFocusedWindowsCloseButtonWithinTheTimeOut)
{
    EXPECT_TRUE(WindowCloseExecutor::execute(m_accessibility));
    EXPECT_TRUE(pressedTheCloseButton());
    // Every request to the application carries the half-second limit.
    for (const auto& request : m_accessibility.requests)
        EXPECT_DOUBLE_EQ(request.messagingTimeout, WindowCloseExecutor::messagingTimeout) << request.name;
}

TEST_F(WindowCloseTest, LeavesAloneWhatTheUserWouldNotExpectToClose)
{
    const AccessibilityElement sheet{Kind::window, otherApplication, 78};
    struct Row {
        const char* name;
        std::function<void(OtherApplication&)> spoil;
    };
    const Row rows[] = {
        {"not trusted", [](OtherApplication& t) { t.m_accessibility.trusted = false; }},
        {"no frontmost application", [](OtherApplication& t) { t.m_accessibility.frontmost.reset(); }},
        {"no focused or main window",
         [](OtherApplication& t) {
             t.m_accessibility.setAttribute(t.m_application, "AXFocusedWindow",
                                            AttributeResult::failure(AccessibilityError::noValue));
         }},
        {"a role other than a window",
         [](OtherApplication& t) {
             t.m_accessibility.setAttribute(t.m_window, "AXRole", AttributeResult::of(QStringLiteral("AXSheet")));
         }},
        {"a role that cannot be read",
         [](OtherApplication& t) {
             t.m_accessibility.setAttribute(t.m_window, "AXRole", AttributeResult::failure(AccessibilityError::timeout));
         }},
        {"minimised",
         [](OtherApplication& t) { t.m_accessibility.setAttribute(t.m_window, "AXMinimized", AttributeResult::of(true)); }},
        {"a sheet open",
         [sheet](OtherApplication& t) {
             t.m_accessibility.setAttribute(
                 t.m_window, "AXChildren",
                 AttributeResult::of(std::vector<AccessibilityElement>{t.m_closeButton, sheet}));
             t.m_accessibility.setAttribute(sheet, "AXRole", AttributeResult::of(QStringLiteral("AXSheet")));
         }},
        {"children that are no list",
         [](OtherApplication& t) {
             t.m_accessibility.setAttribute(t.m_window, "AXChildren", AttributeResult::of(QStringLiteral("?")));
         }},
        {"no close button",
         [](OtherApplication& t) {
             t.m_accessibility.setAttribute(t.m_window, "AXCloseButton",
                                            AttributeResult::failure(AccessibilityError::noValue));
         }},
        {"a disabled close button",
         [](OtherApplication& t) {
             t.m_accessibility.setAttribute(t.m_closeButton, "AXEnabled", AttributeResult::of(false));
         }},
        {"an enabled flag that is no Boolean",
         [](OtherApplication& t) {
             t.m_accessibility.setAttribute(t.m_closeButton, "AXEnabled", AttributeResult::of(QStringLiteral("yes")));
         }},
        {"the user switched applications meanwhile",
         [](OtherApplication& t) {
             t.m_accessibility.onRequest = [&t](const FakeAccessibility::Request& request) {
                 if (request.name == "AXEnabled")
                     t.m_accessibility.frontmost = 99;
             };
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OtherApplication fresh;
        row.spoil(fresh);
        EXPECT_FALSE(WindowCloseExecutor::execute(fresh.m_accessibility));
        EXPECT_TRUE(fresh.m_accessibility.performed().empty());
    }
}

TEST_F(WindowCloseTest, AFailedPressReportsNoClose)
{
    m_accessibility.setAction(m_closeButton, "AXPress", AccessibilityError::cannotComplete);
    EXPECT_FALSE(WindowCloseExecutor::execute(m_accessibility));
}

TEST_F(WindowCloseTest, ClosesThroughTheMainWindowWhenTheFocusedOneCannotBeRead)
{
    m_accessibility.setAttribute(m_application, "AXFocusedWindow", AttributeResult::failure(AccessibilityError::timeout));
    m_accessibility.setAttribute(m_application, "AXMainWindow", AttributeResult::of(m_window));
    EXPECT_TRUE(WindowCloseExecutor::execute(m_accessibility));
    EXPECT_TRUE(pressedTheCloseButton());
}

TEST_F(WindowCloseTest, AnUnreadableMinimisedStateOrChildListDoesNotPreventTheClose)
{
    m_accessibility.setAttribute(m_window, "AXMinimized", AttributeResult::failure(AccessibilityError::noValue));
    m_accessibility.setAttribute(m_window, "AXChildren", AttributeResult::failure(AccessibilityError::noValue));
    EXPECT_TRUE(WindowCloseExecutor::execute(m_accessibility));
}

// The program's own windows are closed through Qt, never through the layer.
class OwnWindowCloseTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_accessibility.frontmost = ProcessId(QCoreApplication::applicationPid());
        m_window = std::make_unique<QMainWindow>();
        m_window->show();
        ApplicationMenuRegistry::setMainWindow(m_window.get());
    }
    void TearDown() override { ApplicationMenuRegistry::setMainWindow(nullptr); }

    FakeAccessibility m_accessibility;
    std::unique_ptr<QMainWindow> m_window;
};

TEST_F(OwnWindowCloseTest, ClosesTheMainWindowLikeItsCloseButton)
{
    EXPECT_TRUE(WindowCloseExecutor::execute(m_accessibility));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(m_accessibility.requests.empty());
}

TEST_F(OwnWindowCloseTest, AHiddenMainWindowIsNotReportedClosed)
{
    m_window->hide();
    EXPECT_FALSE(WindowCloseExecutor::execute(m_accessibility));
}

TEST_F(OwnWindowCloseTest, LeavesAMinimisedWindowOrOneWithASheetAlone)
{
    m_window->showMinimized();
    EXPECT_FALSE(WindowCloseExecutor::execute(m_accessibility));
    EXPECT_TRUE(m_window->isVisible());

    m_window->showNormal();
    QDialog sheet(m_window.get());
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    EXPECT_FALSE(WindowCloseExecutor::execute(m_accessibility));
    EXPECT_TRUE(m_window->isVisible());
}

} // namespace
} // namespace korvanta
