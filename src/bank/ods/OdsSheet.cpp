#include "ods/OdsSheet.h"

#include <algorithm>
#include <optional>

namespace tesvora::bank {

namespace {

// A sheet that keeps content.xml and an index of its rows, parsing a row with expat when read.
class LazyOdsSheet final : public Sheet {
public:
    LazyOdsSheet(std::shared_ptr<const OdsIndexedContent> content, size_t table)
        : m_content(std::move(content))
        , m_table(m_content->index.tables[table])
    {
    }

    const std::string& name() const override { return m_table.name; }
    UsedRange usedRange() const override { return m_table.range; }

    // Answered from the index, which knows each row's first column with content, without reading rows.
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override
    {
        std::vector<int> rows;
        for (const OdsRowSpan& span : m_table.rows) {
            if (span.row + span.count <= fromRow || span.row > toRow || span.firstCol > lastCol)
                continue;
            for (int row = std::max(span.row, fromRow); row <= std::min(span.row + span.count - 1, toRow); ++row)
                rows.push_back(row);
        }
        if (m_damage)
            return tl::unexpected(*m_damage);
        return rows;
    }

protected:
    std::optional<ReadError> damage() const override { return m_damage; }

    std::string cellText(int row, int col) const override
    {
        const OdsRowSpan* span = spanOf(row);
        if (span == nullptr)
            return {};
        const std::vector<OdsRowCell>& cells = rowCells(*span);
        auto cell = std::upper_bound(
            cells.begin(), cells.end(), col, [](int c, const OdsRowCell& cell) { return c < cell.col; });
        if (cell == cells.begin() || col >= (cell - 1)->col + (cell - 1)->repeat)
            return {};
        return (cell - 1)->text;
    }

    // Only rows with content are read: plainly written ones without expat, each run of others by
    // one expat parse of them together, so huge empty repeats cost nothing.
    void visitCells(const CellVisitor& visit) const override
    {
        std::vector<const OdsRowSpan*> unusual;
        std::vector<OdsRowCell> cells;
        TextBudget budget;
        for (const OdsRowSpan& span : m_table.rows) {
            if (!readPlainOdsRow(pieceOf(span), m_content->index.prefixes, cells)) {
                unusual.push_back(&span);
                continue;
            }
            if (!parseTogether(unusual, budget, visit) || !visitRow(span, cells, budget, visit))
                return;
        }
        parseTogether(unusual, budget, visit);
    }

private:
    std::string_view pieceOf(const OdsRowSpan& span) const
    {
        return std::string_view(m_content->xml).substr(span.begin, span.end - span.begin);
    }

    // Visits the row's cells, once their text is known to keep within `budget`; false (TooLarge
    // kept) when it would not.
    bool visitRow(const OdsRowSpan& span, const std::vector<OdsRowCell>& cells, TextBudget& budget,
        const CellVisitor& visit) const
    {
        for (const OdsRowCell& cell : cells) {
            if (!budget.take(cell.text.size(), size_t(cell.repeat) * size_t(span.count))) {
                keep(budget.error("ods sheet " + m_table.name));
                return false;
            }
        }
        for (int row = span.row; row < span.row + span.count; ++row) {
            for (const OdsRowCell& cell : cells) {
                for (int col = cell.col; col < cell.col + cell.repeat; ++col)
                    visit(row, col, cell.text);
            }
        }
        return true;
    }

    void keep(const ReadError& error) const
    {
        if (!m_damage)
            m_damage = error;
    }

    // Parses the rows `spans` with expat in one go and visits their cells; false (the damage kept)
    // when one is damaged.
    bool parseTogether(std::vector<const OdsRowSpan*>& spans, TextBudget& budget, const CellVisitor& visit) const
    {
        if (spans.empty())
            return true;
        std::vector<std::string_view> pieces;
        for (const OdsRowSpan* span : spans)
            pieces.push_back(pieceOf(*span));
        size_t next = 0;
        auto parsed = parseOdsRows(m_content->index.root, pieces, [&](std::vector<OdsRowCell>& cells) {
            (void)(budget.spent() || visitRow(*spans[next++], cells, budget, visit));
        });
        spans.clear();
        if (!parsed)
            keep(parsed.error());
        return parsed && !budget.spent();
    }

    // The row element standing for `row`; nullptr when the row has no content.
    const OdsRowSpan* spanOf(int row) const
    {
        const auto& rows = m_table.rows;
        auto span
            = std::upper_bound(rows.begin(), rows.end(), row, [](int r, const OdsRowSpan& s) { return r < s.row; });
        if (span == rows.begin() || row >= (span - 1)->row + (span - 1)->count)
            return nullptr;
        return &*(span - 1);
    }

    // Rows are checked only when read, so damage inside one surfaces here, not at load.
    const std::vector<OdsRowCell>& rowCells(const OdsRowSpan& span) const
    {
        if (&span == m_cachedSpan)
            return m_cachedCells;
        m_cachedSpan = &span;
        const std::string_view piece = pieceOf(span);
        if (readPlainOdsRow(piece, m_content->index.prefixes, m_cachedCells)) {
            countOnce(span);
            return m_cachedCells;
        }
        auto parsed = parseOdsRow(m_content->index.root, piece, m_cachedCells);
        if (!parsed)
            keep(parsed.error());
        countOnce(span);
        return m_cachedCells;
    }

    // The text of every row read so far counts once against the sheet's budget: rows that are not
    // repeated, each with a long run of spaces, expand past it a row at a time, and that is found here.
    void countOnce(const OdsRowSpan& span) const
    {
        const size_t at = size_t(&span - m_table.rows.data());
        if (m_spanCounted.empty())
            m_spanCounted.assign(m_table.rows.size(), false);
        if (m_spanCounted[at])
            return;
        m_spanCounted[at] = true;
        for (const OdsRowCell& cell : m_cachedCells) {
            if (!m_readBudget.take(cell.text.size(), size_t(cell.repeat))) {
                m_cachedCells.clear();
                return keep(m_readBudget.error("ods sheet " + m_table.name));
            }
        }
    }

    std::shared_ptr<const OdsIndexedContent> m_content;
    const OdsTableIndex& m_table;
    mutable const OdsRowSpan* m_cachedSpan = nullptr;
    mutable std::vector<OdsRowCell> m_cachedCells;
    mutable TextBudget m_readBudget; // the text of the rows read so far, each counted once
    mutable std::vector<bool> m_spanCounted; // by index row
    mutable std::optional<ReadError> m_damage;
};

} // namespace

std::unique_ptr<Sheet> makeLazyOdsSheet(std::shared_ptr<const OdsIndexedContent> content, size_t table)
{
    return std::make_unique<LazyOdsSheet>(std::move(content), table);
}

} // namespace tesvora::bank
