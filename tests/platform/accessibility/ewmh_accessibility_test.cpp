#include "platform/accessibility/ewmh_accessibility.h"
#include "platform/x11/shared_x_connection.h"

#include "desktop_test.h"
#include "test_client.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvanta {

void PrintTo(const WindowRect& r, std::ostream* os)
{
    *os << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {

using namespace std::chrono_literals;
using Kind = AccessibilityElementKind;

class EwmhAccessibilityTest : public DesktopTest {
protected:
    std::unique_ptr<TestClient> start(const QStringList& arguments = {})
    {
        auto client = TestClient::start(arguments);
        EXPECT_TRUE(client) << "the test client did not come up";
        return client;
    }

    AccessibilityElement application(const TestClient& client)
    {
        return accessibility.applicationElement(client.processId());
    }

    AccessibilityElement elementOf(const AccessibilityElement& from, const char* attribute)
    {
        const auto result = accessibility.attribute(from, attribute);
        EXPECT_TRUE(result.element()) << attribute << ", error " << int(result.error.value_or(AccessibilityError{}));
        return result.element() ? *result.element() : AccessibilityElement{};
    }

    QString roleOf(const AccessibilityElement& element)
    {
        const auto result = accessibility.attribute(element, "AXRole");
        return result.string() ? *result.string() : QString();
    }

    // The Window menu's item with that identifier, found as a caller would.
    std::optional<AccessibilityElement> menuItem(const AccessibilityElement& app, QStringView identifier)
    {
        const auto bar = elementOf(app, "AXMenuBar");
        const auto menus = accessibility.attribute(bar, "AXChildren");
        if (!menus.elements())
            return std::nullopt;
        for (const auto& menu : *menus.elements()) {
            const auto items = accessibility.attribute(menu, "AXChildren");
            if (!items.elements())
                continue;
            for (const auto& item : *items.elements()) {
                const auto id = accessibility.attribute(item, "AXIdentifier");
                if (id.string() && *id.string() == identifier)
                    return item;
            }
        }
        return std::nullopt;
    }

    SharedXConnection connection;
    EwmhAccessibility accessibility{connection};
};

TEST_F(EwmhAccessibilityTest, FindsTheFocusedWindowOfAnApplicationByItsProcess)
{
    EXPECT_TRUE(accessibility.isTrusted());
    auto client = start();
    ASSERT_TRUE(client);
    EXPECT_EQ(accessibility.frontmostApplication(), client->processId());
    EXPECT_FALSE(Accessibility::isOwnProcess(client->processId()));

    const auto app = application(*client);
    EXPECT_EQ(roleOf(app), "AXApplication");
    const auto window = elementOf(app, "AXFocusedWindow");
    EXPECT_EQ(window.kind, Kind::window);
    EXPECT_EQ(window.window, client->windows().front());
    EXPECT_EQ(elementOf(app, "AXMainWindow"), window);
    EXPECT_EQ(roleOf(window), "AXWindow");
    const auto minimized = accessibility.attribute(window, "AXMinimized");
    ASSERT_TRUE(minimized.boolean());
    EXPECT_FALSE(*minimized.boolean());

    const auto children = accessibility.attribute(window, "AXChildren");
    ASSERT_TRUE(children.elements());
    for (const auto& child : *children.elements())
        EXPECT_NE(roleOf(child), "AXSheet");
    const auto closeButton = elementOf(window, "AXCloseButton");
    EXPECT_EQ(roleOf(closeButton), "AXButton");
    const auto enabled = accessibility.attribute(closeButton, "AXEnabled");
    ASSERT_TRUE(enabled.boolean());
    EXPECT_TRUE(*enabled.boolean());

    EXPECT_EQ(accessibility.attribute(window, "AXNoSuchThing").error, AccessibilityError::attributeUnsupported);
    EXPECT_EQ(accessibility.performAction(window, "AXPress"), AccessibilityError::actionUnsupported);
}

TEST_F(EwmhAccessibilityTest, TellsMinimisedWindowsSheetsDialogsAndDisabledCloseButtons)
{
    {
        SCOPED_TRACE("minimised");
        auto client = start({"--minimize"});
        ASSERT_TRUE(client);
        AccessibilityElement window{Kind::window, client->processId(), client->windows().front()};
        const auto minimized = accessibility.attribute(window, "AXMinimized");
        ASSERT_TRUE(minimized.boolean());
        EXPECT_TRUE(*minimized.boolean());
        // An application whose only window is minimised has none focused.
        EXPECT_EQ(accessibility.attribute(application(*client), "AXFocusedWindow").error,
                  AccessibilityError::noValue);
    }
    {
        SCOPED_TRACE("modal child");
        auto client = start({"--modal-child"});
        ASSERT_TRUE(client);
        const auto app = application(*client);
        const auto focused = elementOf(app, "AXFocusedWindow");
        EXPECT_EQ(focused.window, client->windows().back());
        EXPECT_EQ(roleOf(focused), "AXSheet");
        const auto main = elementOf(app, "AXMainWindow");
        EXPECT_EQ(main.window, client->windows().front());
        const auto children = accessibility.attribute(main, "AXChildren");
        ASSERT_TRUE(children.elements());
        int sheets = 0;
        for (const auto& child : *children.elements())
            sheets += roleOf(child) == "AXSheet";
        EXPECT_EQ(sheets, 1);
    }
    {
        SCOPED_TRACE("dialog");
        auto client = start({"--dialog"});
        ASSERT_TRUE(client);
        EXPECT_EQ(roleOf(elementOf(application(*client), "AXFocusedWindow")), "AXSheet");
    }
    {
        SCOPED_TRACE("no close");
        auto client = start({"--no-close"});
        ASSERT_TRUE(client);
        const auto button = elementOf(elementOf(application(*client), "AXFocusedWindow"), "AXCloseButton");
        const auto enabled = accessibility.attribute(button, "AXEnabled");
        ASSERT_TRUE(enabled.boolean());
        EXPECT_FALSE(*enabled.boolean());
    }
}

TEST_F(EwmhAccessibilityTest, PressingTheCloseButtonClosesTheWindow)
{
    auto client = start();
    ASSERT_TRUE(client);
    const auto button = elementOf(elementOf(application(*client), "AXFocusedWindow"), "AXCloseButton");
    EXPECT_EQ(accessibility.performAction(button, "AXPress"), std::nullopt);
    ASSERT_TRUE(client->process().waitForFinished(3000)) << "the client was not asked to close its window";
    EXPECT_EQ(client->process().exitCode(), 0);
    EXPECT_EQ(accessibility.attribute(button, "AXEnabled").error, AccessibilityError::invalidElement);
}

TEST_F(EwmhAccessibilityTest, TilingPlacesWindowsExactlyAndReturnsThemToTheirPreviousSize)
{
    auto client = start({"--windows", "2"});
    ASSERT_TRUE(client);
    const xcb_window_t other = client->windows()[0];
    const xcb_window_t focused = client->windows()[1];
    const auto area = client->workArea();
    ASSERT_TRUE(area);
    const auto original = client->frame(focused);
    const auto otherOriginal = client->frame(other);
    ASSERT_TRUE(original && otherOriginal);
    const auto app = application(*client);

    auto press = [&](QStringView identifier) {
        const auto item = menuItem(app, identifier);
        ASSERT_TRUE(item) << identifier.toString().toStdString();
        const auto enabled = accessibility.attribute(*item, "AXEnabled");
        ASSERT_TRUE(enabled.boolean() && *enabled.boolean());
        EXPECT_EQ(accessibility.performAction(*item, "AXPress"), std::nullopt);
    };
    const WindowRect leftHalf{area->x, area->y, area->width / 2, area->height};
    const WindowRect topRightQuarter{area->x + area->width / 2, area->y, area->width - area->width / 2,
                                     area->height / 2};

    press(u"_zoomLeft:");
    EXPECT_EQ(client->waitForFrame(focused, leftHalf, 3s), leftHalf);
    EXPECT_EQ(client->frame(other), otherOriginal) << "a half moves the focused window only";

    press(u"_zoomLeftThreeUp:");
    EXPECT_EQ(client->waitForFrame(other, topRightQuarter, 3s), topRightQuarter);
    EXPECT_EQ(client->frame(focused), leftHalf);

    // Back to the frame before the first tiling, not the left half.
    press(u"_zoomUntile:");
    EXPECT_EQ(client->waitForFrame(focused, *original, 3s), *original);
    const auto previous = menuItem(app, u"_zoomUntile:");
    ASSERT_TRUE(previous);
    const auto enabled = accessibility.attribute(*previous, "AXEnabled");
    ASSERT_TRUE(enabled.boolean());
    EXPECT_FALSE(*enabled.boolean()) << "nothing is left to return to";
}

TEST_F(EwmhAccessibilityTest, AnApplicationThatStopsAnsweringMakesRequestsTimeOut)
{
    auto client = start();
    ASSERT_TRUE(client);
    auto app = application(*client);
    ASSERT_TRUE(accessibility.setMessagingTimeout(app, 0.3));
    EXPECT_FALSE(accessibility.setMessagingTimeout(app, 0));
    const auto window = elementOf(app, "AXFocusedWindow");
    EXPECT_EQ(window.messagingTimeout, 0.3) << "elements read from the application inherit its time-out";
    const auto button = elementOf(window, "AXCloseButton");

    client->freeze();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(accessibility.attribute(app, "AXFocusedWindow").error, AccessibilityError::timeout);
    EXPECT_EQ(accessibility.performAction(button, "AXPress"), AccessibilityError::timeout);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 580ms);
    EXPECT_LT(elapsed, 900ms);
    client->thaw();
    EXPECT_EQ(roleOf(app), "AXApplication") << "answers again once it runs";
}

TEST_F(EwmhAccessibilityTest, AClientOutsideThePingProtocolIsAskedNothing)
{
    auto client = start({"--no-ping"});
    ASSERT_TRUE(client);
    auto app = application(*client);
    accessibility.setMessagingTimeout(app, 0.3);
    client->freeze();
    EXPECT_EQ(elementOf(app, "AXFocusedWindow").window, client->windows().front());
}

TEST(EwmhAccessibility, IsNotTrustedWithoutADisplay)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    SharedXConnection connection;
    EwmhAccessibility accessibility(connection);
    const bool trusted = accessibility.isTrusted();
    const auto read = accessibility.attribute(accessibility.applicationElement(::getpid()), "AXRole");
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_FALSE(trusted);
    EXPECT_EQ(read.error, AccessibilityError::cannotComplete);
}

} // namespace
} // namespace korvanta
