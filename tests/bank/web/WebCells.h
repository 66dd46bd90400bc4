#pragma once

#include <map>
#include <memory>
#include <string>

#include "CellAddress.h"
#include "Workbook.h"

namespace tesvora::bank {

// Every non-empty cell of a sheet by its address, so a comparison shows all cells at once.
using CellMap = std::map<std::string, std::string>;

inline CellMap cellsOf(const Sheet& sheet)
{
    CellMap cells;
    auto visited
        = sheet.forEachCell([&](int row, int col, const std::string& text) { cells[CellAddress(row, col)] = text; });
    if (!visited)
        cells["damaged"] = visited.error().detail;
    return cells;
}

// The cells of sheet `index` (0-based) of an opened workbook; one entry "error" when it cannot be read.
inline CellMap sheetCells(const Expected<std::unique_ptr<Workbook>>& workbook, int index = 0)
{
    if (!workbook)
        return { { "error", workbook.error().detail } };
    auto sheet = (*workbook)->loadSheet(index);
    if (!sheet)
        return { { "error", sheet.error().detail } };
    return cellsOf(**sheet);
}

} // namespace tesvora::bank
