#include "ui/content_view.h"

#include "actions/action_executor.h"
#include "app/launch_at_login_manager.h"
#include "model/gesture_conflict_checker.h"
#include "model/rule_store.h"
#include "platform/symbols/symbol_image.h"
#include "ui/app_brand_header.h"
#include "ui/app_theme.h"
#include "ui/button_style.h"
#include "ui/empty_rule_selection.h"
#include "ui/focused_wheel.h"
#include "ui/gestures_section_header.h"
#include "ui/overview_view.h"
#include "ui/rounded_panel.h"
#include "ui/rule_editor.h"
#include "ui/rule_list_model.h"
#include "ui/rule_row_delegate.h"
#include "ui/settings_view.h"
#include "ui/sidebar_footer.h"
#include "ui/status_bar.h"
#include "ui/storage_notices.h"
#include "ui/system_fills.h"
#include "ui/window_style.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace korvanta {

namespace {

constexpr int overviewRowHeight = 34; // points

// The sidebar's Overview row: its symbol and title, highlighted as the rule
// rows are.
class SidebarLabelDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool onAccent = selected && option.state.testFlag(QStyle::State_Active);
        const QRect highlight = option.rect.adjusted(RuleRow::horizontalInset, 1, -RuleRow::horizontalInset, -1);
        if (selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(onAccent ? AppTheme::accentFill() : withOpacity(AppTheme::primaryText(option.palette), 0.1));
            painter->drawRoundedRect(highlight, 6, 6);
        }
        // The keyboard reaches the row, so it shows where the keyboard is.
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            painter->setPen(QPen(onAccent ? QColor(Qt::white) : AppTheme::accentFill(), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(highlight).adjusted(1, 1, -1, -1), 5, 5);
        }
        const QColor text = onAccent ? QColor(Qt::white) : AppTheme::primaryText(option.palette);
        const int symbol = 16;
        const QRect content = highlight.adjusted(RuleRow::contentInset, 0, -RuleRow::contentInset, 0);
        painter->drawPixmap(QPoint(content.left() + (RuleRow::tileSize - symbol) / 2, content.center().y() - symbol / 2),
            SymbolImage::pixmap(index.data(Qt::UserRole).toString().toStdString(), QSize(symbol, symbol),
                onAccent ? text : AppTheme::accent(), painter->device()->devicePixelRatioF()));
        painter->setFont(AppTheme::font(TextStyle::body));
        painter->setPen(text);
        painter->drawText(content.adjusted(RuleRow::tileSize + RuleRow::spacing, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
            index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), overviewRowHeight};
    }
};

// A list in the sidebar: no frame and no background of its own, so the
// column's material shows through.
void makeSidebarList(QListView& list)
{
    list.setFrameShape(QFrame::NoFrame);
    list.viewport()->setAutoFillBackground(false);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setMouseTracking(true);
}

} // namespace

ContentView::ContentView(const WindowEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_overviewModel(new QStandardItemModel(this))
    , m_overviewList(new QListView)
    , m_gesturesHeader(new GesturesSectionHeader(environment.store))
    , m_ruleListModel(new RuleListModel(environment.store, this))
    , m_ruleList(new QListView)
    , m_footer(new SidebarFooter)
    , m_detail(new QVBoxLayout)
    , m_statusBar(new StatusBar(environment.touchService, environment.accessibility))
{
    WindowStyle::install();
    new FocusedWheel(*this);
    setMinimumSize(minimumWidth, minimumHeight);
    // The accent tints the window's selection highlight and links; every other
    // colour still comes from the window's appearance.
    tint();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);
    layout->addWidget(split, 1);

    auto* sidebar = new RoundedPanel(SystemFill::thinMaterial, 0);
    sidebar->setMinimumWidth(sidebarMinimumWidth);
    sidebar->setMaximumWidth(sidebarMaximumWidth);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBrandHeader);

    auto* overview = new QStandardItem(QStringLiteral("Overview"));
    overview->setData(QStringLiteral("house"), Qt::UserRole);
    overview->setData(QStringLiteral("Overview"), Qt::AccessibleTextRole);
    overview->setEditable(false);
    m_overviewModel->appendRow(overview);
    makeSidebarList(*m_overviewList);
    m_overviewList->setModel(m_overviewModel);
    m_overviewList->setItemDelegate(new SidebarLabelDelegate(m_overviewList));
    m_overviewList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overviewList->setFixedHeight(overviewRowHeight + 8);
    m_overviewList->setContentsMargins(0, 4, 0, 4);
    column->addWidget(m_overviewList);
    column->addWidget(m_gesturesHeader);

    makeSidebarList(*m_ruleList);
    m_ruleList->setModel(m_ruleListModel);
    m_ruleList->setItemDelegate(new RuleRowDelegate(m_ruleList));
    m_ruleList->setDragEnabled(true);
    m_ruleList->setAcceptDrops(true);
    m_ruleList->setDropIndicatorShown(true);
    m_ruleList->setDragDropMode(QAbstractItemView::InternalMove);
    m_ruleList->setDefaultDropAction(Qt::MoveAction);
    m_ruleList->installEventFilter(this);
    column->addWidget(m_ruleList, 1);
    column->addWidget(m_footer);
    split->addWidget(sidebar);

    auto* detail = new QWidget;
    detail->setLayout(m_detail);
    m_detail->setContentsMargins(0, 0, 0, 0);
    m_detail->setSpacing(0);
    m_storageNotices = new StorageNotices(
        QList<const UserDefaults*>{&environment.defaults, &environment.store.defaults()}, detail);
    m_detail->addWidget(m_storageNotices);
    split->addWidget(detail);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({sidebarIdealWidth, minimumWidth - sidebarIdealWidth});

    auto* divider = new RoundedPanel(AppTheme::separator, 0);
    divider->setFixedHeight(1);
    layout->addWidget(divider);
    layout->addWidget(m_statusBar);

    // The two lists are one selection bound to the page: whatever the user
    // highlights in either, by mouse or by key, is the page shown.
    m_overviewList->installEventFilter(this);
    connect(m_overviewList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &ContentView::userSelectedInSidebar);
    connect(m_ruleList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &ContentView::userSelectedInSidebar);
    connect(m_footer, &SidebarFooter::addRequested, this, &ContentView::addRule);
    connect(m_footer, &SidebarFooter::deleteRequested, this, &ContentView::deleteSelectedRule);
    connect(m_footer, &SidebarFooter::settingsRequested, this, &ContentView::openSettings);
    connect(&environment.store, &RuleStore::rulesChanged, this, &ContentView::refresh);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_environment.launchAtLogin.refresh();
    });
    refresh();
}

void ContentView::select(const SidebarSelection& selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    refresh();
}

std::optional<GestureRule> ContentView::selectedRule() const
{
    if (!m_selection || m_selection->kind() != SidebarSelection::Kind::gesture)
        return std::nullopt;
    const auto& rules = m_environment.store.rules();
    const auto found = std::find_if(rules.begin(), rules.end(),
        [&](const GestureRule& rule) { return rule.id == m_selection->ruleID(); });
    if (found == rules.end())
        return std::nullopt;
    return *found;
}

bool ContentView::canAddNewGesture() const
{
    const auto rule = selectedRule();
    if (!rule)
        return true;
    if (!rule->isReady())
        return false;
    return !GestureConflictChecker::conflictingRuleIDs(m_environment.store.rules()).contains(rule->id);
}

QString ContentView::addGestureHelp() const
{
    const auto rule = selectedRule();
    if (rule && !rule->isReady())
        return QStringLiteral("Complete the current gesture and action before adding another rule.");
    if (rule && GestureConflictChecker::conflictingRuleIDs(m_environment.store.rules()).contains(rule->id))
        return QStringLiteral("Resolve the current gesture clash before adding another rule.");
    return QStringLiteral("Add a new gesture rule");
}

void ContentView::addRule()
{
    const QUuid id = m_environment.store.addRule();
    select(SidebarSelection::gesture(id));
}

void ContentView::openSettings()
{
    select(SidebarSelection::settings());
}

void ContentView::deleteSelectedRule()
{
    if (const auto rule = selectedRule())
        requestDeletion({*rule});
}

void ContentView::deleteRows(const QSet<int>& offsets)
{
    QList<GestureRule> rules;
    const auto& all = m_environment.store.rules();
    for (qsizetype offset = 0; offset < all.size(); ++offset) {
        if (offsets.contains(int(offset)))
            rules.append(all.at(offset));
    }
    if (!rules.isEmpty())
        requestDeletion(rules);
}

void ContentView::confirmDeletion(const GestureDeletionRequest& request)
{
    const QSet<QUuid> ids(request.ruleIDs().begin(), request.ruleIDs().end());
    const bool selectionGoes = m_selection && m_selection->kind() == SidebarSelection::Kind::gesture
        && ids.contains(m_selection->ruleID());
    if (selectionGoes)
        m_selection = SidebarSelection::overview();
    m_environment.store.deleteRules(ids);
    refresh();
}

void ContentView::requestDeletion(const QList<GestureRule>& rules)
{
    m_pendingDeletion = GestureDeletionRequest::forRules(rules);
    showDeletionAlert();
}

void ContentView::showDeletionAlert()
{
    // A new request is a new alert; the one it replaces deletes nothing.
    if (m_deletionAlert) {
        m_deletionAlert->disconnect(this);
        m_deletionAlert->deleteLater();
    }
    const GestureDeletionRequest request = *m_pendingDeletion;
    // The window manager cuts a long title short, so the question is asked
    // only in the alert's body, which wraps it whole.
    auto* alert = new QMessageBox(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), request.alertTitle(),
        QMessageBox::NoButton, this);
    alert->setInformativeText(QString::fromUtf8(GestureDeletionRequest::message));
    // The title in bold over the plain message, as an alert sets them apart.
    if (auto* title = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    QPushButton* confirm = alert->addButton(request.confirmButtonTitle(), QMessageBox::AcceptRole);
    ButtonStyle::setDestructive(*confirm);
    QPushButton* cancel = alert->addButton(QMessageBox::Cancel);
    // Return does not delete: the user picks the destructive button on purpose.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &QMessageBox::finished, this, [this, alert, confirm, request] {
        const bool confirmed = alert->clickedButton() == confirm;
        m_pendingDeletion.reset();
        if (confirmed)
            confirmDeletion(request);
    });
    m_deletionAlert = alert;
    alert->open();
}

ContentView::Route ContentView::route() const
{
    if (!m_selection)
        return {Page::emptySelection, {}};
    switch (m_selection->kind()) {
    case SidebarSelection::Kind::overview:
        return {Page::overview, {}};
    case SidebarSelection::Kind::settings:
        return {Page::settings, {}};
    case SidebarSelection::Kind::gesture:
        if (m_environment.store.binding(m_selection->ruleID()))
            return {Page::ruleEditor, m_selection->ruleID()};
        return {Page::emptySelection, {}};
    }
    return {Page::emptySelection, {}};
}

QWidget* ContentView::makePage(const Route& route)
{
    switch (route.page) {
    case Page::overview: {
        auto* overview = new OverviewView(m_environment.touchService, m_environment.gestureTestSession,
            m_environment.accessibility);
        connect(overview, &OverviewView::addRequested, this, &ContentView::addRule);
        connect(overview, &OverviewView::settingsRequested, this, &ContentView::openSettings);
        return overview;
    }
    case Page::settings:
        return new SettingsView({m_environment.touchService, m_environment.launchAtLogin,
                                 m_environment.softwareUpdateController, m_environment.defaults,
                                 m_environment.actions.cuePresenter, m_environment.actions.workspace,
                                 m_environment.bundle},
                                m_environment.appearance);
    case Page::ruleEditor:
        if (const std::optional<BindingProxy> rule = m_environment.store.binding(route.ruleID))
            return new RuleEditor(m_environment.store, *rule, m_environment.defaults, m_environment.actions);
        return new EmptyRuleSelection;
    case Page::emptySelection:
        return new EmptyRuleSelection;
    }
    return new EmptyRuleSelection;
}

void ContentView::refresh()
{
    m_footer->setState(canAddNewGesture(), addGestureHelp(), selectedRule().has_value(),
        m_selection == SidebarSelection::settings());
    showSelectionInSidebar();
    showPage();
}

void ContentView::showPage()
{
    const Route next = route();
    if (m_route != next) {
        if (m_page) {
            m_detail->removeWidget(m_page);
            m_page->deleteLater();
            m_page->hide();
        }
        m_page = makePage(next);
        m_detail->addWidget(m_page, 1);
        m_route = next;
    }
    if (auto* overview = qobject_cast<OverviewView*>(m_page)) {
        const auto& rules = m_environment.store.rules();
        overview->setRules(rules, GestureConflictChecker::conflictingRuleIDs(rules));
        overview->setStoredRulesProblem(m_environment.store.unreadableRules(), m_environment.store.unreadableListKey(),
            m_environment.store.defaults().filePath());
    }
}

void ContentView::showSelectionInSidebar()
{
    m_showingSelection = true;
    const bool overview = m_selection == SidebarSelection::overview();
    if (overview)
        m_overviewList->setCurrentIndex(m_overviewModel->index(0, 0));
    else
        m_overviewList->clearSelection();
    const int row = m_selection && m_selection->kind() == SidebarSelection::Kind::gesture
        ? m_ruleListModel->rowOf(m_selection->ruleID())
        : -1;
    if (row >= 0) {
        m_ruleList->setCurrentIndex(m_ruleListModel->index(row));
        m_ruleList->scrollTo(m_ruleListModel->index(row));
    } else {
        m_ruleList->selectionModel()->clear();
    }
    m_showingSelection = false;
}

void ContentView::userSelectedInSidebar()
{
    if (m_showingSelection)
        return;
    if (m_overviewList->selectionModel()->hasSelection()
        && (!m_selection || m_selection->kind() != SidebarSelection::Kind::overview)) {
        select(SidebarSelection::overview());
        return;
    }
    const QModelIndexList rules = m_ruleList->selectionModel()->selectedIndexes();
    if (!rules.isEmpty()) {
        select(SidebarSelection::gesture(rules.first().data(RuleListModel::ruleIDRole).toUuid()));
        return;
    }
    // A row the user took the highlight off still names the page shown.
    showSelectionInSidebar();
}

void ContentView::selectRuleAt(int row)
{
    const auto& rules = m_environment.store.rules();
    if (row < 0 || row >= rules.size())
        return;
    select(SidebarSelection::gesture(rules.at(row).id));
    m_ruleList->setFocus(Qt::TabFocusReason);
}

void ContentView::selectOverviewFromKeyboard()
{
    select(SidebarSelection::overview());
    m_overviewList->setFocus(Qt::TabFocusReason);
}

bool ContentView::sidebarKeyPressed(QListView* list, const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int rules = int(m_environment.store.rules().size());
    const int current = list == m_ruleList && m_ruleList->currentIndex().isValid() ? m_ruleList->currentIndex().row()
                                                                                 : -1;
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (list == m_overviewList)
            selectOverviewFromKeyboard();
        else
            selectRuleAt(current >= 0 ? current : 0);
        return true;
    case Qt::Key_Home:
        selectOverviewFromKeyboard();
        return true;
    case Qt::Key_Up:
        if (list == m_overviewList || current <= 0) {
            selectOverviewFromKeyboard();
            return true;
        }
        return false;
    case Qt::Key_Down:
        if (list == m_overviewList) {
            if (rules > 0)
                selectRuleAt(0);
            return true;
        }
        return false;
    case Qt::Key_End:
        if (rules > 0)
            selectRuleAt(rules - 1);
        return true;
    default:
        return false;
    }
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_selection)
        select(SidebarSelection::overview());
    m_environment.launchAtLogin.refresh();
}

void ContentView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        tint();
}

void ContentView::tint()
{
    const QPalette wanted = AppTheme::tinted(palette());
    // The tint's own change comes back here; an equal tint ends it.
    if (wanted.color(QPalette::Active, QPalette::Link) == palette().color(QPalette::Active, QPalette::Link)
        && wanted.color(QPalette::Active, QPalette::Highlight) == palette().color(QPalette::Active, QPalette::Highlight))
        return;
    setPalette(wanted);
}

bool ContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ruleList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            QSet<int> offsets;
            for (const QModelIndex& index : m_ruleList->selectionModel()->selectedIndexes())
                offsets.insert(index.row());
            deleteRows(offsets);
            return true;
        }
    }
    if ((watched == m_ruleList || watched == m_overviewList) && event->type() == QEvent::KeyPress
        && sidebarKeyPressed(static_cast<QListView*>(watched), *static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace korvanta
