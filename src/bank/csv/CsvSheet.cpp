#include "csv/CsvSheet.h"

#include <algorithm>
#include <optional>

#include "common/TextDecoding.h"
#include "csv/CsvFields.h"

namespace tesvora::bank {

namespace {

// Rows decoded together while every cell is visited: large enough that ICU's setup per call
// does not count, small enough to stay a fraction of the file.
constexpr size_t kVisitedBytes = size_t(1) << 20;

class CsvSheet final : public Sheet {
public:
    CsvSheet(CsvBytes csv, char separator, CsvIndex index)
        : m_bytes(std::move(csv.bytes))
        , m_start(csv.start)
        , m_charset(csv.charset)
        , m_separator(separator)
        , m_index(std::move(index))
    {
    }

    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override { return m_index.range; }

    // Answered from the index, which knows each row's first column with text.
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override
    {
        std::vector<int> rows;
        for (int row = std::max(fromRow, 1); row <= std::min(toRow, m_index.rowCount()); ++row) {
            const int first = m_index.firstCols[size_t(row - 1)];
            if (first != 0 && first <= lastCol)
                rows.push_back(row);
        }
        return rows;
    }

protected:
    std::string cellText(int row, int col) const override
    {
        if (row < 1 || row > m_index.rowCount() || col < 1 || m_index.firstCols[size_t(row - 1)] == 0)
            return {};
        const std::vector<std::string>& cells = rowCells(row);
        return size_t(col) <= cells.size() ? cells[size_t(col - 1)] : std::string();
    }

    // Decodes a run of rows at a time and hands their cells on without keeping them.
    void visitCells(const CellVisitor& visit) const override
    {
        std::string scratch, cell;
        for (int first = 1; first <= m_index.rowCount();) {
            const int last = lastVisited(first);
            const std::optional<std::string_view> text = rowsText(first, last, scratch);
            if (!text)
                return;
            CsvFields fields(*text, m_separator);
            for (int row = first; row <= last; ++row) {
                int col = 1;
                for (bool more = true; more && !fields.atEnd(); ++col) {
                    more = fields.next(cell);
                    if (!cell.empty())
                        visit(row, col, cell);
                }
            }
            first = last + 1;
        }
    }

    std::optional<ReadError> damage() const override { return m_damage; }

private:
    // The last row of the run from `first` decoded together, about kVisitedBytes long.
    int lastVisited(int first) const
    {
        const size_t from = m_index.starts[size_t(first - 1)];
        int last = first;
        while (last < m_index.rowCount() && m_index.starts[size_t(last)] - from < kVisitedBytes)
            ++last;
        return last;
    }

    // Rows first..last in UTF-8, in `scratch` when they had to be decoded; nothing (the damage
    // kept) when ICU fails to decode them.
    std::optional<std::string_view> rowsText(int first, int last, std::string& scratch) const
    {
        const size_t from = m_index.starts[size_t(first - 1)], to = m_index.starts[size_t(last)];
        const std::string_view bytes = m_bytes.view().substr(m_start + from, to - from);
        if (!m_charset)
            return bytes;
        auto text = toUtf8(bytes, m_charset);
        if (!text) {
            if (!m_damage)
                m_damage = ReadError { ReadErrorCode::Undecodable, "csv: " + text.error() };
            return std::nullopt;
        }
        scratch = std::move(*text);
        return scratch;
    }

    // The cells of `row`, column 1 first; the last row read is kept, as a press reads a row cell by cell.
    const std::vector<std::string>& rowCells(int row) const
    {
        if (row == m_cachedRow)
            return m_cachedCells;
        m_cachedRow = row;
        m_cachedCells.clear();
        std::string scratch;
        const std::optional<std::string_view> text = rowsText(row, row, scratch);
        CsvFields fields(text.value_or(std::string_view()), m_separator);
        for (bool more = true; more && !fields.atEnd();) {
            m_cachedCells.emplace_back();
            more = fields.next(m_cachedCells.back());
        }
        return m_cachedCells;
    }

    const std::string m_name = "Sheet1";
    Bytes m_bytes;
    size_t m_start;
    const char* m_charset;
    char m_separator;
    CsvIndex m_index;
    mutable int m_cachedRow = 0;
    mutable std::vector<std::string> m_cachedCells;
    mutable std::optional<ReadError> m_damage;
};

} // namespace

std::unique_ptr<Sheet> makeCsvSheet(CsvBytes csv, char separator, CsvIndex index)
{
    return std::make_unique<CsvSheet>(std::move(csv), separator, std::move(index));
}

} // namespace tesvora::bank
