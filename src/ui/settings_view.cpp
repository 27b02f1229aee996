#include "ui/settings_view.h"

#include "ui/action_cue_settings_section.h"
#include "ui/advanced_actions_settings_section.h"
#include "ui/customer_resource_link.h"
#include "ui/general_settings_section.h"
#include "ui/gesture_recognition_settings_section.h"
#include "ui/legal_support_settings_section.h"
#include "ui/software_update_settings_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvanta {

namespace {

constexpr int formPadding = 20; // points between the form's edge and its sections
constexpr int sectionSpacing = 20; // points

} // namespace

SettingsView::SettingsView(const Services& services, AppAppearanceSetting& appearance, QWidget* parent)
    : QScrollArea(parent)
    , m_form(new QWidget)
    , m_general(new GeneralSettingsSection(services.touchService, services.launchAtLogin, appearance))
    , m_actionCue(new ActionCueSettingsSection(services.defaults, services.actionCuePresenter))
    , m_gestureRecognition(new GestureRecognitionSettingsSection(services.touchService))
    , m_advancedActions(new AdvancedActionsSettingsSection(services.defaults))
    , m_softwareUpdates(new SoftwareUpdateSettingsSection(services.softwareUpdateController, services.bundle))
    , m_legalSupport(new LegalSupportSettingsSection(services.workspace,
                                                     CustomerResourceLinks::websiteRoot(services.bundle)))
{
    setWindowTitle(QStringLiteral("Settings"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's background is the window's canvas, the palette's window colour.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);

    auto* page = new QWidget;
    page->setBackgroundRole(QPalette::Window);
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    centring->setSpacing(0);
    // The form takes the width first; only what lies beyond its 620 points is
    // shared by the two sides.
    centring->addStretch(0);
    m_form->setMaximumWidth(maximumFormWidth);
    m_form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centring->addWidget(m_form, 1);
    centring->addStretch(0);

    auto* sections = new QVBoxLayout(m_form);
    sections->setContentsMargins(formPadding, 0, formPadding, 0);
    sections->setSpacing(sectionSpacing);
    for (QWidget* section : std::initializer_list<QWidget*>{m_general, m_actionCue, m_gestureRecognition,
                                                            m_advancedActions, m_softwareUpdates, m_legalSupport})
        sections->addWidget(section);
    sections->addStretch(1);
    setWidget(page);
}

} // namespace korvanta
