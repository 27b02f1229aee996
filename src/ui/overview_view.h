#pragma once

#include "engine/multitouch_service.h"
#include "model/gesture_rule.h"
#include "model/rule_list_codec.h"
#include "ui/gesture_test_sheet.h"
#include "ui/signal_color.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QUuid>

class QLabel;
class QPushButton;

namespace korvanta {

class Accessibility;
class AccessibilityTrust;
class GestureTestSession;
class InlineNotice;
class OverviewMetric;
class SymbolView;

// The window's first page: whether gesture recognition runs, three counts
// about the rules, a card that asks for the Accessibility permission while it
// is missing, quick actions and a hint. Its Test Gestures button begins the
// gesture test and opens the test sheet. It keeps no rules of its own: the
// window hands it the list and its clashes at every change.
class OverviewView final : public QScrollArea {
    Q_OBJECT

public:
    struct StatusCard {
        QString symbolName;
        SignalColor color;
        QString title;
        QString subtitle;
    };
    // Switched-off recognition wins over any status.
    static StatusCard statusCard(bool isGestureEnabled, const MultitouchService::Status& status, qint64 enabledCount);

    OverviewView(MultitouchService& touchService, GestureTestSession& session, Accessibility& accessibility,
                 QWidget* parent = nullptr);

    void setRules(const QList<GestureRule>& rules, const QSet<QUuid>& conflictingRuleIDs);
    // What of the stored rule list could not be read: single rules, or the
    // whole list, kept under `unreadableListKey` in the file at `filePath`.
    void setStoredRulesProblem(const QList<UnreadableRule>& unreadable, const std::optional<QString>& unreadableListKey,
                               const QString& filePath);

    StatusCard currentStatusCard() const;
    OverviewMetric* enabledMetric() const { return m_enabled; }
    OverviewMetric* needsSetupMetric() const { return m_needsSetup; }
    OverviewMetric* conflictsMetric() const { return m_conflicts; }
    // Shown only while stored rules could not be read.
    InlineNotice* storedRulesNotice() const { return m_storedRulesNotice; }
    // Shown only while the permission is missing.
    QWidget* accessibilityCard() const { return m_accessibilityCard; }
    QPushButton* allowButton() const { return m_allow; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* settingsButton() const { return m_settings; }
    QPushButton* testButton() const { return m_test; }
    // The status card's subtitle, cut to two lines at the width it has.
    QLabel* statusSubtitle() const { return m_statusSubtitle; }
    // While the test sheet is open.
    GestureTestSheet* gestureTestSheet() const { return m_sheet; }
    bool showsGestureTest() const { return m_sheet != nullptr; }

signals:
    void addRequested();
    void settingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshStatus();
    void showStatusSubtitle();
    void showGestureTest();

    MultitouchService& m_touchService;
    GestureTestSession& m_session;
    AccessibilityTrust* m_trust;
    qint64 m_enabledCount = 0;
    SymbolView* m_statusSymbol;
    QLabel* m_statusTitle;
    QLabel* m_statusSubtitle;
    QString m_statusSubtitleText;
    OverviewMetric* m_enabled;
    OverviewMetric* m_needsSetup;
    OverviewMetric* m_conflicts;
    InlineNotice* m_storedRulesNotice;
    QWidget* m_accessibilityCard;
    QPushButton* m_allow;
    QPushButton* m_add;
    QPushButton* m_settings;
    QPushButton* m_test;
    QPointer<GestureTestSheet> m_sheet;
};

} // namespace korvanta
