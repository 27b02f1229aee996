#pragma once

#include <QWidget>

#include <vector>

namespace korvanta {

// Cells laid out in as many equal columns as fit, each at least a given
// width, filled row by row from the leading edge.
class AdaptiveGrid final : public QWidget {
    Q_OBJECT

public:
    AdaptiveGrid(int minimumCellWidth, int rowSpacing, QWidget* parent = nullptr);

    // The grid owns the cell from then on.
    void addWidget(QWidget* cell);

    int columnCount(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight() const;
    void place();

    int m_minimumCellWidth;
    int m_rowSpacing;
    std::vector<QWidget*> m_cells;
};

} // namespace korvanta
