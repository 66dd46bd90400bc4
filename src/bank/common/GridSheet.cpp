#include "common/GridSheet.h"

#include <algorithm>

namespace tesvora::bank {

bool GridSheet::set(int row, int col, std::string text)
{
    return fill(row, 1, col, 1, std::move(text));
}

bool GridSheet::fill(int row, int rows, int col, int cols, std::string text)
{
    if (text.empty() || row < 1 || col < 1 || rows < 1 || cols < 1)
        return true;
    if (!m_budget.take(text.size(), size_t(rows) * size_t(cols)))
        return false;
    const auto index = uint32_t(m_texts.size());
    m_texts.push_back(std::move(text));
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c)
            place(r, c, index);
    }
    m_range.include(row, row + rows - 1, col, col + cols - 1);
    return true;
}

void GridSheet::place(int row, int col, uint32_t text)
{
    if (!m_cells.empty()) {
        const Cell& last = m_cells.back();
        if (row < last.row || (row == last.row && col <= last.col))
            m_sorted = false;
    }
    m_cells.push_back({ row, col, text });
}

void GridSheet::sortIfNeeded() const
{
    if (m_sorted)
        return;
    // Stable, so that of two texts for one cell the later one wins below.
    std::stable_sort(m_cells.begin(), m_cells.end(),
        [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    std::vector<Cell> unique;
    unique.reserve(m_cells.size());
    for (const Cell& cell : m_cells) {
        if (!unique.empty() && unique.back().row == cell.row && unique.back().col == cell.col)
            unique.back() = cell;
        else
            unique.push_back(cell);
    }
    m_cells = std::move(unique);
    m_sorted = true;
}

UsedRange GridSheet::usedRange() const
{
    return m_range;
}

size_t GridSheet::cellCount() const
{
    sortIfNeeded();
    return m_cells.size();
}

void GridSheet::visitCells(const CellVisitor& visit) const
{
    sortIfNeeded();
    for (const Cell& cell : m_cells)
        visit(cell.row, cell.col, m_texts[cell.text]);
}

Expected<std::vector<int>> GridSheet::rowsWithContent(int fromRow, int toRow, int lastCol) const
{
    sortIfNeeded();
    std::vector<int> rows;
    auto it
        = std::lower_bound(m_cells.begin(), m_cells.end(), fromRow, [](const Cell& c, int row) { return c.row < row; });
    for (; it != m_cells.end() && it->row <= toRow; ++it) {
        if (it->col <= lastCol && (rows.empty() || rows.back() != it->row))
            rows.push_back(it->row);
    }
    return rows;
}

std::string GridSheet::cellText(int row, int col) const
{
    sortIfNeeded();
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), std::pair { row, col },
        [](const Cell& c, const auto& key) { return c.row != key.first ? c.row < key.first : c.col < key.second; });
    if (it != m_cells.end() && it->row == row && it->col == col)
        return m_texts[it->text];
    return {};
}

} // namespace tesvora::bank
