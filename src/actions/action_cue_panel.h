#pragma once

#include "actions/action_cue_view.h"

#include <QPointer>
#include <QWidget>

namespace korvanta {

// The heads-up window of the action cue: 220 by 44, frameless, translucent,
// above every other window and on every workspace. It never takes focus and
// lets every click through to what lies below, so a cue can never get in the
// way of the hand that triggered it.
class ActionCuePanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 220; // points
    static constexpr int panelHeight = 44; // points
    static constexpr int cornerRadius = 13; // points

    explicit ActionCuePanel(QWidget* parent = nullptr);

    // Replaces the content; the background is drawn with `backgroundAlpha`
    // (1 fully opaque).
    void setContent(ActionCueView* view, double backgroundAlpha);
    ActionCueView* content() const { return m_content; }
    double backgroundAlpha() const { return m_backgroundAlpha; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<ActionCueView> m_content;
    double m_backgroundAlpha = 1.0;
};

} // namespace korvanta
