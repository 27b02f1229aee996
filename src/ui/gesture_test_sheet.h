#pragma once

#include "engine/multitouch_service.h"

#include <QDialog>
#include <QString>

#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;

namespace korvanta {

class CapsuleBadge;
class GestureTestSession;
class SymbolView;

// The sheet in which the user tries gestures: while it is open the gesture
// test runs, so each recognised gesture is shown here with how often it came
// in a row, and no rule's action runs. Before the first detection it says
// what the trackpad is doing. It begins the test when it is shown and ends
// it when it goes away, however it is closed.
class GestureTestSheet final : public QDialog {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString line;
    };
    // What the panel says before a detection; switched-off recognition wins
    // over any status.
    static Texts waitingTexts(bool isGestureEnabled, const MultitouchService::Status& status);

    struct Badge {
        QString text;
        QString symbolName;
    };
    static Badge badge(bool isContinuousDetection, qint64 consecutiveDetectionCount);

    static constexpr const char* detectedLine = "Detected successfully. No configured action was run.";

    GestureTestSheet(MultitouchService& touchService, GestureTestSession& session, QWidget* parent = nullptr);
    ~GestureTestSheet() override;

    QLabel* titleLabel() const { return m_title; }
    QLabel* lineLabel() const { return m_line; }
    // Shown only with a detection.
    CapsuleBadge* detectionBadge() const { return m_badge; }
    SymbolView* detectionSymbol() const { return m_symbol; }
    QPushButton* doneButton() const { return m_done; }

    static constexpr int width = 520; // points

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // The title's new text fades in where the old one stood.
    void setTitle(const QString& title);
    void endTest();

    MultitouchService& m_touchService;
    GestureTestSession& m_session;
    bool m_testing = false;
    // Hidden because its window was, to come back with it.
    bool m_awayWithWindow = false;
    SymbolView* m_symbol;
    QLabel* m_title;
    QGraphicsOpacityEffect* m_titleFade;
    QPropertyAnimation* m_titleFadeIn;
    CapsuleBadge* m_badge;
    QLabel* m_line;
    QPushButton* m_done;
};

} // namespace korvanta
