#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace korvanta {

// The rounded box of a grouped form's section: its rows stacked inside it,
// parted by hairlines. A hairline is drawn above every shown row but the
// first, so a row that hides takes its line with it.
class GroupedFormBox final : public QWidget {
    Q_OBJECT

public:
    explicit GroupedFormBox(QWidget* parent = nullptr);

    // Appends a row, padded inside the box; the box owns it from then on.
    void addRow(QWidget* row);
    // A control that draws up to its edges (a field, say) as a row of its
    // own, inside the row's padding; the row is returned, to be shown and
    // hidden in its place.
    QWidget* addPaddedRow(QWidget* control);
    // A row of a leading text and a trailing control, the text naming the
    // control for a screen reader.
    QWidget* addLabeledRow(const QString& text, QWidget* control);

    static constexpr int rowHorizontalPadding = 10; // points
    static constexpr int rowVerticalPadding = 8; // points
    static constexpr int cornerRadius = 8; // points

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_rows;
};

} // namespace korvanta
