#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ReadError.h"
#include "common/GridSheet.h"
#include "web/HtmlCellText.h"

namespace tesvora::bank {

// One <table> laid out as a browser lays it out: cells go left to right, past the slots that a rowspan
// from an earlier row of the same row group still covers. A cell spanning several slots is a merged
// cell: its text goes to the top-left slot and the slots it covers stay empty.
class HtmlTable {
public:
    // A table whose start tag is the `order`-th in the page, at element depth `depth`.
    HtmlTable(int order, int depth)
        : m_order(order)
        , m_depth(depth)
    {
    }

    int order() const { return m_order; }
    int depth() const { return m_depth; }

    // A <tr>: ends the open cell and starts the next row. TooLarge past kMaxRows.
    Expected<void> startRow();
    // A </tr>: a cell that follows without a <tr> starts a row of its own.
    void endRow();
    // A <thead>, <tbody> or <tfoot> starts or ends: rowspans do not reach past it.
    void rowGroupBoundary();

    // A <td> or <th> at element depth `depth` with the colspan and rowspan attribute values given
    // (nullptr when absent; read as browsers read them, colspan 1..1000, rowspan 0..65534, 0 meaning to
    // the end of the row group). Ends the open cell. TooLarge past kMaxCols or kMaxRows.
    Expected<void> startCell(int depth, const char* colspan, const char* rowspan);
    // Stores the open cell's text, if any. TooLarge past kMaxSheetCells non-empty cells.
    Expected<void> endCell();

    bool cellOpen() const { return m_cellOpen; }
    int cellDepth() const { return m_cellDepth; }
    // Where the open cell's text goes.
    HtmlCellText& cellText() { return m_cellText; }

    // The <caption>'s text, which names the sheet.
    HtmlCellText& caption() { return m_caption; }

    // The laid-out cells as a sheet named by the caption, else `fallbackName`.
    std::unique_ptr<Sheet> takeSheet(const std::string& fallbackName);
    // Cells with text so far.
    size_t cellCount() const { return m_cellCount; }

private:
    int m_order;
    int m_depth;
    int m_row = 0;
    int m_col = 1;
    bool m_rowOpen = false;
    // The last row each column is covered to by a rowspan from an earlier row (index 0 is column 1).
    std::vector<int> m_coveredTo;

    bool m_cellOpen = false;
    int m_cellDepth = 0;
    int m_cellRow = 0;
    int m_cellCol = 0;
    HtmlCellText m_cellText;
    HtmlCellText m_caption;
    GridSheet m_cells { "" }; // named once the page is read
    size_t m_cellCount = 0;
};

} // namespace tesvora::bank
