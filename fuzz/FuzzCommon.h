#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Workbook.h"

// Reads every cell of a sheet, and a few one at a time as a press does, so lazy readers are
// exercised to the end.
inline void touchSheet(const tesvora::bank::Sheet& sheet)
{
    const auto range = sheet.usedRange();
    size_t total = 0;
    (void)sheet.forEachCell([&](int, int, const std::string& text) { total += text.size(); });
    (void)sheet.cell(range.firstRow, range.firstCol);
    (void)sheet.cell(range.lastRow + 1, range.lastCol + 1);
    (void)sheet.readRow(range.lastRow, range.lastCol);
    (void)sheet.rowsWithContent(range.firstRow, range.lastRow, range.lastCol);
    (void)total;
}

// Reads every sheet and every cell a reader gives.
inline void touchWorkbook(const tesvora::bank::Expected<std::unique_ptr<tesvora::bank::Workbook>>& workbook)
{
    if (!workbook)
        return;
    const int count = int((*workbook)->sheetNames().size());
    for (int i = 0; i < count; ++i) {
        auto sheet = (*workbook)->loadSheet(i);
        if (sheet)
            touchSheet(**sheet);
    }
}
