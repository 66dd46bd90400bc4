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

// Sheets read cell by cell; the others between the first of them and the last sheet are only loaded.
// A workbook at the sheet cap (4,096 tabs naming one part) read whole takes seconds under ASan for no
// more coverage than its first sheets give, and would count as a hang on a busy machine.
inline constexpr int kTouchedSheets = 64;

// Loads every sheet a reader gives and reads every cell of the first kTouchedSheets and of the last.
inline void touchWorkbook(const tesvora::bank::Expected<std::unique_ptr<tesvora::bank::Workbook>>& workbook)
{
    if (!workbook)
        return;
    const int count = int((*workbook)->sheetNames().size());
    for (int i = 0; i < count; ++i) {
        auto sheet = (*workbook)->loadSheet(i);
        if (sheet && (i < kTouchedSheets || i == count - 1))
            touchSheet(**sheet);
    }
}
