#include "ui/button_style.h"

#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvanta {
namespace {

TEST(ButtonStyle, ASymbolIsKeptApartFromTheButtonsOtherChildren)
{
    // A pull-down button owns its menu; the symbol must not take it for its own.
    QToolButton button;
    auto* menu = new QMenu(&button);
    button.setMenu(menu);
    ButtonStyle::setSymbol(button, QStringLiteral("chevron.down"));
    ButtonStyle::setSymbol(button, QStringLiteral("plus"));
    EXPECT_EQ(ButtonStyle::symbolName(button), QStringLiteral("plus"));
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.menu(), menu);
}

} // namespace
} // namespace korvanta
