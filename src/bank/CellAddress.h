#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Limits.h"

namespace tesvora::bank {

struct CellPosition {
    int row = 0; // 1-based
    int col = 0; // 1-based
    bool operator==(const CellPosition&) const = default;
};

// "A1"-style address of a 1-based row and column, columns named A..Z, AA..ZZ, AAA..;
// "" when either is below 1.
std::string CellAddress(int row, int col);

// CellAddress(row, col) appended to `out`, without a string of its own: a full read writes one
// for every cell.
void AppendCellAddress(std::string& out, int row, int col);

// Column letters of a 1-based column ("A", "AA"); "" below 1.
std::string ColumnName(int col);

// Parses "B7", "aa10" or "$C$3"; nothing for text that is not an address inside the size limits.
std::optional<CellPosition> ParseCellAddress(std::string_view address);

} // namespace tesvora::bank
