#include "Sheet.h"

#include <algorithm>

namespace tesvora::bank {

void UsedRange::include(int fromRow, int toRow, int fromCol, int toCol)
{
    if (isEmpty()) {
        *this = { fromRow, toRow, fromCol, toCol };
        return;
    }
    firstRow = std::min(firstRow, fromRow);
    lastRow = std::max(lastRow, toRow);
    firstCol = std::min(firstCol, fromCol);
    lastCol = std::max(lastCol, toCol);
}

Expected<std::string> Sheet::cell(int row, int col) const
{
    std::string text = cellText(row, col);
    if (auto error = damage())
        return tl::unexpected(*error);
    return text;
}

Expected<void> Sheet::forEachCell(const CellVisitor& visit) const
{
    visitCells(visit);
    if (auto error = damage())
        return tl::unexpected(*error);
    return {};
}

void Sheet::visitCells(const CellVisitor& visit) const
{
    const UsedRange range = usedRange();
    for (int row = range.firstRow; !range.isEmpty() && row <= range.lastRow; ++row) {
        for (int col = range.firstCol; col <= range.lastCol; ++col) {
            const std::string text = cellText(row, col);
            if (!text.empty())
                visit(row, col, text);
        }
    }
}

Expected<std::vector<std::string>> Sheet::readRow(int row, int lastCol) const
{
    std::vector<std::string> texts;
    for (int col = 1; col <= lastCol; ++col)
        texts.push_back(cellText(row, col));
    if (auto error = damage())
        return tl::unexpected(*error);
    return texts;
}

Expected<std::vector<int>> Sheet::rowsWithContent(int fromRow, int toRow, int lastCol) const
{
    const UsedRange range = usedRange();
    std::vector<int> rows;
    if (range.isEmpty() || lastCol < 1)
        return rows;
    const int lastColumn = std::min(lastCol, range.lastCol);
    for (int row = std::max(fromRow, range.firstRow); row <= std::min(toRow, range.lastRow); ++row) {
        for (int col = range.firstCol; col <= lastColumn; ++col) {
            if (!cellText(row, col).empty()) {
                rows.push_back(row);
                break;
            }
        }
    }
    if (auto error = damage())
        return tl::unexpected(*error);
    return rows;
}

} // namespace tesvora::bank
