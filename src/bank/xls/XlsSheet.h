#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Sheet.h"
#include "xls/XlsCells.h"

namespace tesvora::bank::xls {

// One worksheet. Opening it walks its records once, checking every cell record and noting where
// each row's records lie; their text is made only when a row is read, so a press that reads a
// hundred rows decodes a hundred rows.
class XlsSheet final : public Sheet {
public:
    // Sheet `index` of book->globals->sheets, whose substream must start at or after `from`;
    // `from` then becomes its end. Corrupt when the substream does not start with a BOF record
    // where BOUNDSHEET says, starts before `from` (sheets sharing records), or holds a cell
    // record too short for its kind; TooLarge past kMaxSheetCells cells or kMaxSheetTextBytes of
    // shared strings' text.
    static Expected<std::unique_ptr<XlsSheet>> open(std::shared_ptr<const Book> book, size_t index, size_t& from);

    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override { return m_range; }
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override;

    // The records [begin, end) of the stream hold cells of one row (0-based) and no other's:
    // usually a whole row, which writers keep together.
    struct RowRun {
        uint32_t begin;
        uint32_t end;
        uint16_t row;
        uint16_t firstCol; // the first column holding text, 0-based
    };

protected:
    std::string cellText(int row, int col) const override;
    void visitCells(const CellVisitor& visit) const override;

private:
    XlsSheet(std::shared_ptr<const Book> book, std::string name)
        : m_book(std::move(book))
        , m_name(std::move(name))
    {
    }
    Expected<size_t> findCells(size_t offset);
    void groupByRow();
    Expected<void> checkTextBudget() const;
    const std::vector<CellText>& rowCells(int row, StringCache* cache = nullptr) const;

    std::shared_ptr<const Book> m_book;
    std::string m_name;
    std::vector<RowRun> m_runs; // grouped by row, in stream order within a row
    std::vector<uint32_t> m_rowStart; // row r's runs are m_runs[m_rowStart[r]] up to m_rowStart[r + 1]
    UsedRange m_range;
    size_t m_textBound = 0; // of the shared strings' text, each counted once per cell naming it
    mutable int m_cachedRow = -1;
    mutable std::vector<CellText> m_cachedCells;
    mutable std::string m_cachedText; // the texts of m_cachedCells, one after another
};

} // namespace tesvora::bank::xls
