#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Sheet.h"
#include "common/TextBudget.h"

namespace tesvora::bank {

class DecodedLengths;

// The caps a csv sheet keeps to, checked field by field in the order of the file.
class CsvCaps {
public:
    // Nothing while field (row, col) of `bytes` bytes of UTF-8 text keeps the sheet within
    // kMaxRows, kMaxCols, kMaxCellBytes, kMaxSheetCells and kMaxSheetTextBytes; else TooLarge
    // naming the cap it passed.
    std::optional<ReadError> take(int row, int col, size_t bytes);

private:
    size_t m_cells = 0;
    TextBudget m_budget;
};

// Where each row of a csv text starts, and what a press needs to know of it without reading it.
struct CsvIndex {
    std::vector<size_t> starts; // row r begins at starts[r - 1]; one more entry marks the end
    std::vector<int> firstCols; // the first column with text in row r; 0 when the row has none
    UsedRange range;

    int rowCount() const { return int(firstCols.size()); }
};

// Indexes csv `text` in one pass over its bytes, holding every field to CsvCaps as it goes: in
// UTF-8 when `lengths` is null, else in the legacy charset `lengths` sizes. TooLarge past a cap;
// nothing when the text holds a byte sequence `lengths` cannot size, to be decoded whole first.
Expected<std::optional<CsvIndex>> indexCsv(std::string_view text, char separator, const DecodedLengths* lengths);

} // namespace tesvora::bank
