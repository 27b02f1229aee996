#include "ui/settings_view.h"

#include "ui/action_cue_settings_section.h"
#include "ui/advanced_actions_settings_section.h"
#include "ui/general_settings_section.h"
#include "ui/gesture_recognition_settings_section.h"
#include "ui/legal_support_settings_section.h"
#include "ui/software_update_settings_section.h"

#include "qt_test_printers.h"
#include "window_fixture.h"

#include <QScrollBar>
#include <QTest>

namespace korvanta {
namespace {

class SettingsViewTest : public WindowFixture {
protected:
    SettingsView::Services services()
    {
        return {*touchService, launchAtLogin, updates, defaults, presenter, workspace, bundle};
    }
};

TEST_F(SettingsViewTest, HoldsTheSixSectionsInOrderUnderItsTitle)
{
    SettingsView page(services(), appearance);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Settings"));
    const std::vector<SettingsSection*> sections = {
        page.generalSection(),         page.actionCueSection(),      page.gestureRecognitionSection(),
        page.advancedActionsSection(), page.softwareUpdateSection(), page.legalSupportSection(),
    };
    const char* titles[] = {"General",          "Action Cue",       "Gesture Recognition",
                            "Advanced Actions", "Software Updates", "Legal & Support"};
    int previousTop = -1;
    page.resize(900, 700);
    page.show();
    QCoreApplication::processEvents();
    for (std::size_t index = 0; index < sections.size(); ++index) {
        SCOPED_TRACE(titles[index]);
        EXPECT_EQ(sections[index]->sectionTitle(), QString::fromUtf8(titles[index]));
        EXPECT_GT(sections[index]->y(), previousTop);
        previousTop = sections[index]->y();
    }
}

TEST_F(SettingsViewTest, TheFormIsAtMost620PointsWideAndCentred)
{
    SettingsView page(services(), appearance);
    page.resize(1000, 700);
    page.show();
    QCoreApplication::processEvents();
    const QRect wide = page.form()->geometry();
    EXPECT_EQ(wide.width(), SettingsView::maximumFormWidth);
    const int viewportWidth = page.viewport()->width();
    EXPECT_LE(std::abs(wide.left() - (viewportWidth - wide.right() - 1)), 1);
    EXPECT_EQ(wide.top(), SettingsView::verticalMargin);

    page.resize(500, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.form()->width(), page.viewport()->width());
    EXPECT_EQ(page.form()->x(), 0);
}

TEST_F(SettingsViewTest, TheLegalLinksOpenTheBuildsWebsite)
{
    SettingsView page(services(), appearance);
    page.show();
    page.legalSupportSection()->row(CustomerResourceLink::refunds)->click();
    ASSERT_EQ(workspace.opened.size(), 1u);
    EXPECT_EQ(workspace.opened[0], QUrl(QStringLiteral("https://example.com/korvanta/refund.html")));
}

} // namespace
} // namespace korvanta
