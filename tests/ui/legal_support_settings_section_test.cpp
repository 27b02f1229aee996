#include "ui/legal_support_settings_section.h"

#include "qt_test_printers.h"
#include "settings_fixture.h"

#include <QTest>

namespace korvanta {
namespace {

using LegalSupportSettingsSectionTest = SettingsFixture;

TEST_F(LegalSupportSettingsSectionTest, EachRowOpensItsPageBelowTheWebsitesRootWhereverItIsClicked)
{
    LegalSupportSettingsSection section(workspace, QUrl(QStringLiteral("https://example.com/korvanta/")));
    section.resize(500, section.sizeHint().height());
    section.show();
    const char* pages[] = {"eula.html", "privacy.html", "refund.html", "support.html"};
    const char* titles[] = {"End User License Agreement", "Privacy Policy", "Refund Policy", "Support"};
    for (std::size_t index = 0; index < allCustomerResourceLinks.size(); ++index) {
        SCOPED_TRACE(pages[index]);
        CustomerResourceLinkRow* row = section.row(allCustomerResourceLinks[index]);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->accessibleName(), QString::fromLatin1(titles[index]));
        EXPECT_EQ(row->accessibleDescription(), QStringLiteral("Opens in your default web browser"));
        workspace.opened.clear();
        // Far from the title, near the row's trailing end.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 30, row->height() / 2));
        ASSERT_EQ(workspace.opened.size(), 1u);
        EXPECT_EQ(workspace.opened[0].toString(), QStringLiteral("https://example.com/korvanta/") + pages[index]);
    }
}

TEST_F(LegalSupportSettingsSectionTest, WithoutAWebsiteTheRowsOpenNothing)
{
    LegalSupportSettingsSection section(workspace, std::nullopt);
    section.show();
    CustomerResourceLinkRow* row = section.row(CustomerResourceLink::support);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->isEnabled());
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_TRUE(workspace.opened.empty());
}

} // namespace
} // namespace korvanta
