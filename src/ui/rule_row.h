#pragma once

#include "model/gesture_rule.h"

#include <QMetaType>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

namespace korvanta {

// One rule as the sidebar lists it: a tile with the gesture's symbol, the
// rule's name with a dot for its state, one line on the gesture and one on
// the action, and a marker when the rule clashes or is switched off. The
// rule list's delegate paints it; a screen reader reads the row as one
// sentence.
struct RuleRow {
    enum class Marker { none, conflict, disabled };

    GestureRule rule;
    bool hasConflict = false;

    // The name, or "Untitled gesture" for an empty one; blanks stay.
    static QString displayName(const GestureRule& rule);

    QString gestureSummary() const;
    QString gestureLine() const;
    QString actionLine() const;
    QString symbolName() const;
    Marker marker() const;
    // Empty without a marker.
    QString markerSymbolName() const;
    QString markerHelp() const;
    QString accessibilityLabel() const;

    static constexpr int verticalPadding = 7; // points
    static constexpr int horizontalInset = 10; // points between the list's edge and the highlight
    static constexpr int contentInset = 8; // points between the highlight's edge and the tile
    static constexpr int spacing = 12; // points between tile, texts and marker
    static constexpr int tileSize = 38; // points
    static constexpr qreal tileCornerRadius = 10; // points
    static constexpr int textSpacing = 4; // points between the three lines
    static constexpr int dotSize = 6; // points
    static constexpr int markerSize = 15; // points

    // The row's height at the application font.
    static int height();
    // Where the marker sits in a row drawn into `rect`.
    static QRect markerRect(const QRect& rect);
    void paint(QPainter& painter, const QRect& rect, const QPalette& palette, bool selected, bool active) const;
};

} // namespace korvanta

Q_DECLARE_METATYPE(korvanta::RuleRow)
