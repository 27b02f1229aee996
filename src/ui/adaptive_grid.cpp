#include "ui/adaptive_grid.h"

#include <algorithm>

namespace korvanta {

AdaptiveGrid::AdaptiveGrid(int minimumCellWidth, int rowSpacing, QWidget* parent)
    : QWidget(parent)
    , m_minimumCellWidth(minimumCellWidth)
    , m_rowSpacing(rowSpacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AdaptiveGrid::addWidget(QWidget* cell)
{
    cell->setParent(this);
    m_cells.push_back(cell);
    cell->show();
    updateGeometry();
    place();
}

int AdaptiveGrid::columnCount(int width) const
{
    int widest = m_minimumCellWidth;
    for (const QWidget* cell : m_cells)
        widest = std::max(widest, cell->sizeHint().width());
    return std::clamp(width / widest, 1, std::max(1, int(m_cells.size())));
}

int AdaptiveGrid::rowHeight() const
{
    int height = 0;
    for (const QWidget* cell : m_cells)
        height = std::max(height, cell->sizeHint().height());
    return height;
}

QSize AdaptiveGrid::sizeHint() const
{
    int widest = m_minimumCellWidth;
    for (const QWidget* cell : m_cells)
        widest = std::max(widest, cell->sizeHint().width());
    const int width = widest * int(m_cells.size());
    return {width, heightForWidth(width)};
}

QSize AdaptiveGrid::minimumSizeHint() const
{
    return {m_minimumCellWidth, heightForWidth(sizeHint().width())};
}

int AdaptiveGrid::heightForWidth(int width) const
{
    if (m_cells.empty())
        return 0;
    const int columns = columnCount(width);
    const int rows = (int(m_cells.size()) + columns - 1) / columns;
    return rows * rowHeight() + (rows - 1) * m_rowSpacing;
}

void AdaptiveGrid::resizeEvent(QResizeEvent*)
{
    place();
}

void AdaptiveGrid::place()
{
    if (m_cells.empty())
        return;
    const int columns = columnCount(width());
    const int cellWidth = std::max(1, width() / columns);
    const int height = rowHeight();
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        const int column = int(index) % columns;
        const int row = int(index) / columns;
        m_cells[index]->setGeometry(column * cellWidth, row * (height + m_rowSpacing),
            std::min(cellWidth, m_cells[index]->sizeHint().width()), height);
    }
}

} // namespace korvanta
