#include "fake_accessibility.h"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

// The fake must behave like the real layer where callers rely on it.
TEST(FakeAccessibility, AnswersWhatWasSetAndPassesTimeOutsOn)
{
    FakeAccessibility accessibility;
    auto app = accessibility.applicationElement(42);
    const AccessibilityElement window{AccessibilityElementKind::window, 42, 7};
    accessibility.setAttribute(app, "AXFocusedWindow", AttributeResult::of(window));
    accessibility.setAction(window, "AXPress", AccessibilityError::cannotComplete);

    ASSERT_TRUE(accessibility.setMessagingTimeout(app, 0.5));
    const auto focused = accessibility.attribute(app, "AXFocusedWindow");
    ASSERT_TRUE(focused.element());
    EXPECT_EQ(*focused.element(), window);
    EXPECT_EQ(focused.element()->messagingTimeout, 0.5);
    EXPECT_EQ(accessibility.attribute(app, "AXMainWindow").error, AccessibilityError::attributeUnsupported);
    EXPECT_EQ(accessibility.performAction(window, "AXPress"), AccessibilityError::cannotComplete);
    EXPECT_EQ(accessibility.performAction(app, "AXPress"), AccessibilityError::actionUnsupported);
    ASSERT_EQ(accessibility.performed().size(), 2u);
    EXPECT_EQ(accessibility.requests.front().messagingTimeout, 0.5);
    EXPECT_FALSE(accessibility.setMessagingTimeout(app, -1));
}

} // namespace
} // namespace korvanta
