#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sheet.h"
#include "xls/XlsGlobals.h"
#include "xls/XlsRecords.h"

namespace tesvora::bank::xls {

// A workbook stream with its globals, shared by its sheets.
struct Book {
    std::string stream;
    std::unique_ptr<Globals> globals;
};

// One worksheet. Opening it finds its cell records; their text is made only when a row is read,
// so a press that reads a hundred rows decodes a hundred rows.
class XlsSheet final : public Sheet {
public:
    // Sheet `index` of book->globals->sheets, whose substream must start at or after `from`;
    // `from` then becomes its end. Corrupt when the substream does not start with a BOF record
    // where BOUNDSHEET says, starts before `from` (sheets sharing records), or holds a cell
    // record too short for its kind; TooLarge past kMaxSheetCells cells.
    static Expected<std::unique_ptr<XlsSheet>> open(std::shared_ptr<const Book> book, size_t index, size_t& from);

    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override { return m_range; }
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override;

protected:
    std::string cellText(int row, int col) const override;
    void visitCells(const CellVisitor& visit) const override;

private:
    // A cell record (or, for a formula's string result, the STRING record after it); 0-based.
    struct CellRef {
        uint32_t offset;
        uint16_t row;
        uint16_t col;
    };
    struct CellText {
        int col;
        std::string text;
    };

    XlsSheet(std::shared_ptr<const Book> book, std::string name)
        : m_book(std::move(book))
        , m_name(std::move(name))
    {
    }
    Expected<size_t> findCells(size_t offset);
    Expected<void> addCell(const Record& record, std::optional<CellRef>& pendingString);
    Expected<void> add(const CellRef& cell, size_t count);
    void groupByRow();
    void decode(const CellRef& cell, std::vector<CellText>& out) const;
    const std::vector<CellText>& rowCells(int row) const;

    std::shared_ptr<const Book> m_book;
    std::string m_name;
    std::vector<CellRef> m_cells; // grouped by row, in stream order within a row
    std::vector<uint32_t> m_rowStart; // row r's cells are m_cells[m_rowStart[r]] up to m_rowStart[r + 1]
    size_t m_cellCount = 0;
    UsedRange m_range;
    mutable int m_cachedRow = -1;
    mutable std::vector<CellText> m_cachedCells;
};

} // namespace tesvora::bank::xls
