#pragma once

#include "model/gesture_rule.h"
#include "ui/gesture_deletion_request.h"
#include "ui/sidebar_selection.h"
#include "ui/window_environment.h"

#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class QKeyEvent;
class QListView;
class QStandardItemModel;
class QVBoxLayout;

namespace korvanta {

class GesturesSectionHeader;
class RuleListModel;
class SidebarFooter;
class StatusBar;
class StorageNotices;

// The configuration window's content: the sidebar (brand, Overview, the rules
// and the footer) beside the page it selects, above the status bar. It holds
// only which page is shown and which deletion waits for confirmation; every
// command goes to the rule store at once, which saves it, so there is no Save
// or Cancel. Whatever it shows it works out afresh from the store at every
// change. Main thread.
class ContentView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 860; // points
    static constexpr int minimumHeight = 600; // points
    static constexpr int sidebarMinimumWidth = 250; // points
    static constexpr int sidebarIdealWidth = 286; // points
    static constexpr int sidebarMaximumWidth = 330; // points

    explicit ContentView(const WindowEnvironment& environment, QWidget* parent = nullptr);

    // Empty until the window is first shown.
    const std::optional<SidebarSelection>& selection() const { return m_selection; }
    // The user picks a page or a rule in the sidebar.
    void select(const SidebarSelection& selection);

    // The selected rule as the store has it now, if it still exists.
    std::optional<GestureRule> selectedRule() const;
    bool canAddNewGesture() const;
    QString addGestureHelp() const;

    // Appends a blank rule and opens it.
    void addRule();
    void openSettings();
    // Asks to delete the selected rule.
    void deleteSelectedRule();
    // Asks to delete the rules at these offsets of the list, in list order.
    void deleteRows(const QSet<int>& offsets);
    // Deletes what the request names and leaves a page whose rule went.
    void confirmDeletion(const GestureDeletionRequest& request);

    const std::optional<GestureDeletionRequest>& pendingDeletion() const { return m_pendingDeletion; }
    // The alert asking to confirm the pending deletion.
    QMessageBox* deletionAlert() const { return m_deletionAlert; }

    QListView* overviewList() const { return m_overviewList; }
    QListView* ruleList() const { return m_ruleList; }
    RuleListModel* ruleListModel() const { return m_ruleListModel; }
    GesturesSectionHeader* gesturesHeader() const { return m_gesturesHeader; }
    SidebarFooter* footer() const { return m_footer; }
    StatusBar* statusBar() const { return m_statusBar; }
    // Above every page: settings that cannot be saved or were reset.
    StorageNotices* storageNotices() const { return m_storageNotices; }
    // The page the detail column shows.
    QWidget* detailPage() const { return m_page; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void tint();
    // Which page the detail column shows, and for which rule.
    enum class Page { overview, settings, ruleEditor, emptySelection };
    struct Route {
        Page page;
        QUuid ruleID;
        bool operator==(const Route&) const = default;
    };

    Route route() const;
    QWidget* makePage(const Route& route);
    void refresh();
    void showPage();
    void showSelectionInSidebar();
    void requestDeletion(const QList<GestureRule>& rules);
    void showDeletionAlert();
    void userSelectedInSidebar();
    // The sidebar's keys move the one selection across both lists.
    bool sidebarKeyPressed(QListView* list, const QKeyEvent& key);
    void selectRuleAt(int row);
    void selectOverviewFromKeyboard();

    WindowEnvironment m_environment;
    std::optional<SidebarSelection> m_selection;
    std::optional<GestureDeletionRequest> m_pendingDeletion;
    QPointer<QMessageBox> m_deletionAlert;

    QStandardItemModel* m_overviewModel;
    QListView* m_overviewList;
    GesturesSectionHeader* m_gesturesHeader;
    RuleListModel* m_ruleListModel;
    QListView* m_ruleList;
    SidebarFooter* m_footer;
    QVBoxLayout* m_detail;
    StorageNotices* m_storageNotices = nullptr;
    QWidget* m_page = nullptr;
    std::optional<Route> m_route;
    StatusBar* m_statusBar;
    // Set while the sidebar is being made to show the selection, so that
    // its own selection signals are not taken for the user's.
    bool m_showingSelection = false;
};

} // namespace korvanta
