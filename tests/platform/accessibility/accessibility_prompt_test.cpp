#include "platform/accessibility/accessibility_prompt.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

QList<QMessageBox*> openPrompts()
{
    QList<QMessageBox*> prompts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            prompts.append(box);
    }
    return prompts;
}

TEST(AccessibilityPrompt, ExplainsWithoutBlockingAndOpensOnlyOnce)
{
    showAccessibilityPrompt();
    showAccessibilityPrompt();
    const auto prompts = openPrompts();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_FALSE(prompts.front()->isModal());
    EXPECT_EQ(prompts.front()->text(),
              "Keyboard shortcuts, middle clicks, and volume control require the X server's XTEST extension to "
              "work.");
    EXPECT_EQ(prompts.front()->windowTitle(), "X display with XTEST needed");
    EXPECT_TRUE(prompts.front()->informativeText().contains("XTEST"));

    prompts.front()->close();
    QApplication::processEvents();
    showAccessibilityPrompt();
    EXPECT_EQ(openPrompts().size(), 1) << "a closed prompt opens again";
    openPrompts().front()->close();
}

} // namespace
} // namespace korvanta
