#pragma once

#include "ui/customer_resource_link.h"
#include "ui/settings_section.h"

#include <QAbstractButton>

#include <optional>

namespace korvanta {

class Workspace;

// One row of the "Legal & Support" section: the page's title and symbol,
// and an arrow that says it opens outside the program. The whole row is the
// link, not only its text.
class CustomerResourceLinkRow final : public QAbstractButton {
    Q_OBJECT

public:
    explicit CustomerResourceLinkRow(CustomerResourceLink link, QWidget* parent = nullptr);

    CustomerResourceLink link() const { return m_link; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CustomerResourceLink m_link;
};

// The "Legal & Support" section of the settings page: the maker's licence,
// privacy, refund and support pages, each opened in the user's web browser.
class LegalSupportSettingsSection final : public SettingsSection {
    Q_OBJECT

public:
    // `websiteRoot` none leaves the links unusable: the build names no site.
    LegalSupportSettingsSection(Workspace& workspace, std::optional<QUrl> websiteRoot, QWidget* parent = nullptr);

    CustomerResourceLinkRow* row(CustomerResourceLink link) const;
};

} // namespace korvanta
