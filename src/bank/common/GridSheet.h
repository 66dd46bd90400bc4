#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Sheet.h"
#include "common/TextBudget.h"

namespace tesvora::bank {

// A sheet whose cell texts are all held in memory, sparse: only non-empty cells cost anything.
// Readers that produce every cell while parsing (csv, ods, xls) fill one of these.
class GridSheet final : public Sheet {
public:
    explicit GridSheet(std::string name)
        : m_name(std::move(name))
    {
    }

    // Stores a cell; an empty text is ignored, a later text for the same cell replaces the earlier one.
    // False, storing nothing, once the sheet's text would pass kMaxSheetTextBytes (budgetError() says so).
    bool set(int row, int col, std::string text);

    // Stores `text` in rows row .. row + rows - 1 of columns col .. col + cols - 1, one copy shared by
    // them all. False, storing nothing, when the block would pass kMaxSheetTextBytes of text or
    // kMaxRepeatedCells repeats; true for empty text and an empty block.
    bool fill(int row, int rows, int col, int cols, std::string text);

    // The TooLarge error of a refused set() or fill(), naming `what`.
    ReadError budgetError(std::string_view what) const { return m_budget.error(what); }

    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override;
    size_t cellCount() const;
    // Found among the stored cells, so a sheet with far corners costs its cells alone.
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override;

protected:
    std::string cellText(int row, int col) const override;
    void visitCells(const CellVisitor& visit) const override;

private:
    struct Cell {
        int row;
        int col;
        uint32_t text; // in m_texts
    };
    void place(int row, int col, uint32_t text);
    void sortIfNeeded() const;

    std::string m_name;
    mutable std::vector<Cell> m_cells; // kept sorted by (row, col) once looked up
    std::vector<std::string> m_texts; // one per set() or fill(), however many cells show it
    TextBudget m_budget;
    mutable bool m_sorted = true;
    UsedRange m_range;
};

} // namespace tesvora::bank
