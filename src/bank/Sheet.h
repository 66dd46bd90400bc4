#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ReadError.h"

namespace tesvora::bank {

// The smallest block holding every cell with content; rows and columns are 1-based.
// An empty sheet has all four fields 0.
struct UsedRange {
    int firstRow = 0;
    int lastRow = 0;
    int firstCol = 0;
    int lastCol = 0;

    bool isEmpty() const { return lastRow == 0; }
    int rowCount() const { return isEmpty() ? 0 : lastRow - firstRow + 1; }
    int colCount() const { return isEmpty() ? 0 : lastCol - firstCol + 1; }

    // Grows the range to take in rows fromRow..toRow and columns fromCol..toCol.
    void include(int fromRow, int toRow, int fromCol, int toCol);
    void include(int row, int col) { include(row, row, col, col); }
    bool operator==(const UsedRange&) const = default;
};

// Called with a cell's row, column (1-based) and non-empty text.
using CellVisitor = std::function<void(int row, int col, const std::string& text)>;

// One worksheet, read-only. Every reader produces one of these.
class Sheet {
public:
    virtual ~Sheet() = default;

    // The tab name in UTF-8.
    virtual const std::string& name() const = 0;

    // The used range; all zero for a sheet without content.
    virtual UsedRange usedRange() const = 0;

    // Cell (row, col)'s text in UTF-8 as the spreadsheet shows its value; "" for an empty cell and for
    // any row or column outside the sheet (0, negative or past the end). Corrupt when the sheet turns
    // out damaged as the cell is read.
    Expected<std::string> cell(int row, int col) const;

    // Calls `visit(row, col, text)` for every non-empty cell, row by row, left to right. Corrupt when
    // a row turns out damaged on the way; the cells visited before then are not taken back.
    Expected<void> forEachCell(const CellVisitor& visit) const;

    // The texts of columns 1..lastCol of `row` (element 0 is column 1), "" for empty cells;
    // an empty list for lastCol < 1. Corrupt when the row turns out damaged as it is read.
    Expected<std::vector<std::string>> readRow(int row, int lastCol) const;

    // The rows from fromRow to toRow, ascending, holding a non-empty cell in columns 1..lastCol;
    // empty when the span or the columns are empty. Corrupt when a row on the way is damaged.
    // The default reads the rows; sparse and lazy sheets override it to skip rows they know are empty.
    virtual Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const;

protected:
    // What readers implement. These raw reads cannot say when a row is damaged (a damaged row
    // reads as "" from the damage on), so they stay behind the typed reads above.

    // The cell's text; "" for an empty cell and for any row or column outside the sheet.
    virtual std::string cellText(int row, int col) const = 0;

    // Visits every non-empty cell in row order. The default walks the used range; sparse sheets
    // override it to visit only stored cells.
    virtual void visitCells(const CellVisitor& visit) const;

    // The first damage met by any read so far; nothing while every row read was whole.
    virtual std::optional<ReadError> damage() const { return std::nullopt; }
};

} // namespace tesvora::bank
