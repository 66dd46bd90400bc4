#include "xlsx/XlsxSheet.h"

#include <algorithm>
#include <vector>

#include "CellAddress.h"
#include "common/GridSheet.h"
#include "xlsx/XlsxPlainRow.h"
#include "xlsx/XlsxSheetIndex.h"

namespace tesvora::bank {

namespace {

using RowCells = std::vector<std::pair<int, std::string>>;

void sortByColumn(RowCells& cells)
{
    const auto byColumn = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::is_sorted(cells.begin(), cells.end(), byColumn))
        return; // as spreadsheet programs write rows
    std::stable_sort(cells.begin(), cells.end(), byColumn);
}

// A sheet that keeps its XML and an index of rows, parsing a row with expat when it is read.
class LazyXlsxSheet final : public Sheet {
public:
    LazyXlsxSheet(std::string name, Bytes xml, XlsxSheetIndex index, std::shared_ptr<const XlsxContext> context)
        : m_name(std::move(name))
        , m_xml(std::move(xml))
        , m_index(std::move(index))
        , m_context(std::move(context))
    {
    }

    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override { return m_index.range; }

    // Answered from the index, which knows each row's first valued column, without parsing rows.
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override
    {
        std::vector<int> rows;
        const auto& spans = m_index.rows;
        auto span = std::lower_bound(
            spans.begin(), spans.end(), fromRow, [](const XlsxRowSpan& s, int r) { return s.row < r; });
        for (; span != spans.end() && span->row <= toRow; ++span) {
            if (span->firstCol >= 1 && span->firstCol <= lastCol && (rows.empty() || rows.back() != span->row))
                rows.push_back(span->row);
        }
        if (m_damage)
            return tl::unexpected(*m_damage);
        return rows;
    }

protected:
    std::optional<ReadError> damage() const override { return m_damage; }

    std::string cellText(int row, int col) const override
    {
        const UsedRange& range = m_index.range;
        if (row < range.firstRow || row > range.lastRow || col < range.firstCol || col > range.lastCol)
            return {};
        if (row != m_cachedRow)
            parseRow(row);
        // Sorted by column, the first of a column written twice first, so a row of thousands of cells
        // read cell by cell costs a search per cell.
        const auto cell = std::lower_bound(m_cachedCells.begin(), m_cachedCells.end(), col,
            [](const auto& cached, int c) { return cached.first < c; });
        return cell != m_cachedCells.end() && cell->first == col ? cell->second : std::string {};
    }

    // Only the stored rows are parsed, so a sparse sheet with a huge range costs its cells alone.
    void visitCells(const CellVisitor& visit) const override
    {
        TextBudget budget; // of this visit: shared strings make much text of few bytes
        if (m_index.ascending && m_index.numbered)
            return visitInOnePass(budget, visit);
        // Rows out of order or counted on from the one before: each is parsed alone by number.
        for (const XlsxRowSpan& span : m_index.rows) {
            if (span.row == m_cachedRow)
                continue; // a duplicate row number: the first one is the row
            parseRow(span);
            sortByColumn(m_cachedCells);
            for (const auto& [col, text] : m_cachedCells) {
                if (!budget.take(text.size()))
                    return keep(budget.error("xlsx sheet " + m_name));
                visit(span.row, col, text);
            }
        }
    }

private:
    // Numbered rows in ascending order: plainly written rows are read without expat, and each run of
    // other rows by one expat parse of them together inside the root. Rows without a value (styled
    // empty cells, however many) are not read at all.
    void visitInOnePass(TextBudget& budget, const CellVisitor& visit) const
    {
        std::vector<std::string_view> unusual;
        RowCells cells;
        for (const XlsxRowSpan& span : m_index.rows) {
            if (span.firstCol == 0)
                continue;
            const std::string_view piece = std::string_view(m_xml).substr(span.begin, span.end - span.begin);
            if (!readPlainXlsxRow(piece, m_index.prefixes, *m_context, cells, budget)) {
                unusual.push_back(piece);
                if (budget.spent()) // the sheet is past the budget: expat says so without reading on
                    break;
                continue;
            }
            if (!unusual.empty() && !parseTogether(unusual, budget, visit))
                return;
            visitRow(span.row, cells, visit);
        }
        parseTogether(unusual, budget, visit);
    }

    static void visitRow(int row, RowCells& cells, const CellVisitor& visit)
    {
        sortByColumn(cells);
        for (const auto& [col, text] : cells)
            visit(row, col, text);
    }

    // Parses `rows` with expat in one go and visits their cells; false (the damage kept) when one is damaged.
    bool parseTogether(std::vector<std::string_view>& rows, TextBudget& budget, const CellVisitor& visit) const
    {
        if (rows.empty())
            return true;
        std::vector<std::string_view> pieces { std::string_view(m_xml).substr(0, m_index.rootEnd) };
        pieces.insert(pieces.end(), rows.begin(), rows.end());
        pieces.push_back(m_index.rootClose);
        rows.clear();
        RowCells cells;
        int cellsRow = 0;
        SheetCellHandler handler(*m_context, [&](int row, int col, std::string text) {
            if (row != cellsRow) {
                visitRow(cellsRow, cells, visit);
                cells.clear();
            }
            cellsRow = row;
            cells.emplace_back(col, std::move(text));
        });
        handler.setBudget(&budget);
        auto parsed = parseXml(pieces, handler, "xlsx sheet data");
        visitRow(cellsRow, cells, visit);
        if (!parsed)
            keep(parsed.error());
        return bool(parsed);
    }

    void keep(const ReadError& error) const
    {
        if (!m_damage)
            m_damage = error;
    }

    void parseRow(int row) const
    {
        const auto& rows = m_index.rows;
        auto span
            = std::lower_bound(rows.begin(), rows.end(), row, [](const XlsxRowSpan& s, int r) { return s.row < r; });
        if (span != rows.end() && span->row == row) {
            parseRow(*span);
        } else {
            m_cachedRow = row;
            m_cachedCells.clear();
        }
    }

    // Rows are checked only when read, so damage inside one surfaces here, not at load.
    void parseRow(const XlsxRowSpan& span) const
    {
        const int row = span.row;
        m_cachedRow = row;
        m_cachedCells.clear();
        const std::string_view piece = std::string_view(m_xml).substr(span.begin, span.end - span.begin);
        // The text of every row read so far counts once: shared strings can make a sheet of a few rows
        // read again and again far past the budget a full read keeps to, and that is found here.
        const size_t at = size_t(&span - m_index.rows.data());
        if (m_rowCounted.empty())
            m_rowCounted.assign(m_index.rows.size(), false);
        TextBudget budget = m_rowCounted[at] ? TextBudget {} : m_readBudget;
        if (!readPlainXlsxRow(piece, m_index.prefixes, *m_context, m_cachedCells, budget)) {
            m_cachedCells.clear();
            SheetCellHandler handler(
                *m_context, [&](int, int col, std::string text) { m_cachedCells.emplace_back(col, std::move(text)); },
                row - 1);
            handler.setBudget(&budget);
            auto parsed = parseInRoot(m_xml, m_index, piece, handler, "xlsx row " + std::to_string(row));
            if (!parsed)
                keep(parsed.error());
        }
        sortByColumn(m_cachedCells);
        if (!m_rowCounted[at] && !budget.spent())
            m_readBudget = budget;
        m_rowCounted[at] = true;
    }

    std::string m_name;
    Bytes m_xml;
    XlsxSheetIndex m_index;
    std::shared_ptr<const XlsxContext> m_context;
    mutable int m_cachedRow = 0;
    mutable RowCells m_cachedCells;
    mutable TextBudget m_readBudget; // the text of the rows read so far, each counted once
    mutable std::vector<bool> m_rowCounted; // by index row
    mutable std::optional<ReadError> m_damage;
};

// A shared sheet under another name; reads go through its typed reads and keep what damage they report.
class RenamedSheet final : public Sheet {
public:
    RenamedSheet(std::shared_ptr<const Sheet> sheet, std::string name)
        : m_sheet(std::move(sheet))
        , m_name(std::move(name))
    {
    }

    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override { return m_sheet->usedRange(); }
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override
    {
        return m_sheet->rowsWithContent(fromRow, toRow, lastCol);
    }

protected:
    std::string cellText(int row, int col) const override
    {
        auto text = m_sheet->cell(row, col);
        return text ? std::move(*text) : keep(text.error());
    }
    void visitCells(const CellVisitor& visit) const override
    {
        if (auto visited = m_sheet->forEachCell(visit); !visited)
            keep(visited.error());
    }
    std::optional<ReadError> damage() const override { return m_damage; }

private:
    std::string keep(const ReadError& error) const
    {
        if (!m_damage)
            m_damage = error;
        return {};
    }

    std::shared_ptr<const Sheet> m_sheet;
    std::string m_name;
    mutable std::optional<ReadError> m_damage;
};

Expected<std::unique_ptr<Sheet>> parseFullSheet(std::string name, std::string_view xml, const XlsxContext& context)
{
    auto sheet = std::make_unique<GridSheet>(std::move(name));
    size_t cells = 0;
    SheetCellHandler* self = nullptr;
    SheetCellHandler handler(context, [&](int row, int col, std::string text) {
        if (++cells > kMaxSheetCells)
            return self->fail(
                { ReadErrorCode::TooLarge, "xlsx sheet: more than " + std::to_string(kMaxSheetCells) + " cells" });
        if (!sheet->set(row, col, std::move(text)))
            return self->fail(sheet->budgetError("xlsx sheet"));
    });
    self = &handler;
    auto parsed = parseXml(xml, handler, "xlsx sheet");
    if (!parsed)
        return tl::unexpected(parsed.error());
    return std::unique_ptr<Sheet>(std::move(sheet));
}

} // namespace

Expected<std::unique_ptr<Sheet>> loadXlsxSheet(std::string name, Bytes xml, std::shared_ptr<const XlsxContext> context)
{
    std::optional<XlsxSheetIndex> index = indexXlsxSheet(xml);
    if (!index)
        return parseFullSheet(std::move(name), xml, *context);
    auto checked = checkOutsideSheetData(xml, *index);
    if (!checked)
        return tl::unexpected(checked.error());
    return std::make_unique<LazyXlsxSheet>(std::move(name), std::move(xml), std::move(*index), std::move(context));
}

std::unique_ptr<Sheet> renameXlsxSheet(std::shared_ptr<const Sheet> sheet, std::string name)
{
    return std::make_unique<RenamedSheet>(std::move(sheet), std::move(name));
}

} // namespace tesvora::bank
