// libFuzzer target: arbitrary bytes through the csv reader, whose sheet, read row by row from the
// bytes, must give what the same text decoded and parsed whole gives.
#include <cstdlib>
#include <tuple>
#include <vector>

#include "FuzzCommon.h"
#include "Readers.h"
#include "csv/CsvGrid.h"

namespace {

using Cells = std::vector<std::tuple<int, int, std::string>>;

Cells everyCell(const tesvora::bank::Sheet& sheet)
{
    Cells cells;
    (void)sheet.forEachCell([&](int row, int col, const std::string& text) { cells.emplace_back(row, col, text); });
    return cells;
}

void require(bool same)
{
    if (!same)
        std::abort();
}

void compare(const tesvora::bank::Sheet& sheet, const tesvora::bank::Sheet& whole)
{
    const auto range = whole.usedRange();
    require(sheet.usedRange() == range);
    const Cells cells = everyCell(whole);
    require(everyCell(sheet) == cells);
    // Read out of order, as a press draws rows, so each comes from the bytes again.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        require(*sheet.cell(std::get<0>(*it), std::get<1>(*it)) == std::get<2>(*it));
    for (int lastCol = 0; lastCol <= range.lastCol + 1 && lastCol <= 64; ++lastCol)
        require(*sheet.rowsWithContent(0, range.lastRow + 1, lastCol)
            == *whole.rowsWithContent(0, range.lastRow + 1, lastCol));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto workbook = tesvora::bank::openCsv(bytes);
    touchWorkbook(workbook);
    const auto whole = tesvora::bank::readCsvWhole(bytes);
    require(bool(workbook) == bool(whole));
    if (!whole) {
        require(workbook.error().detail == whole.error().detail);
        return 0;
    }
    compare(**(*workbook)->loadSheet(0), *whole);
    return 0;
}
