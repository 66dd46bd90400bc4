#include "web/HtmlTable.h"

#include <algorithm>
#include <climits>

#include "Limits.h"

namespace tesvora::bank {

namespace {

// A table's cells under the name the page gives the sheet once it has been read.
class NamedSheet final : public Sheet {
public:
    NamedSheet(std::string name, GridSheet cells)
        : m_name(std::move(name))
        , m_cells(std::move(cells))
    {
    }

    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override { return m_cells.usedRange(); }
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override
    {
        return m_cells.rowsWithContent(fromRow, toRow, lastCol);
    }

protected:
    // A sheet held in memory is never damaged.
    std::string cellText(int row, int col) const override { return m_cells.cell(row, col).value_or(""); }
    void visitCells(const CellVisitor& visit) const override { (void)m_cells.forEachCell(visit); }

private:
    std::string m_name;
    GridSheet m_cells;
};

// HTML's rules for a non-negative integer attribute: leading white space and "+", then digits up to
// the first other character ("2px" is 2); `fallback` when there are no digits.
long spanValue(const char* text, long fallback)
{
    if (text == nullptr)
        return fallback;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f')
        ++text;
    if (*text == '+')
        ++text;
    if (*text < '0' || *text > '9')
        return fallback;
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(value * 10 + (*text - '0'), 1000000L);
    return value;
}

} // namespace

Expected<void> HtmlTable::startRow()
{
    if (auto ended = endCell(); !ended)
        return ended;
    if (m_row >= kMaxRows)
        return readError(ReadErrorCode::TooLarge, "html: a table of more than " + std::to_string(kMaxRows) + " rows");
    ++m_row;
    m_col = 1;
    m_rowOpen = true;
    return {};
}

void HtmlTable::endRow()
{
    m_rowOpen = false;
}

void HtmlTable::rowGroupBoundary()
{
    m_coveredTo.clear();
    m_rowOpen = false;
}

Expected<void> HtmlTable::startCell(int depth, const char* colspan, const char* rowspan)
{
    if (auto ended = endCell(); !ended)
        return ended;
    if (!m_rowOpen) {
        if (auto row = startRow(); !row)
            return row;
    }
    while (size_t(m_col) <= m_coveredTo.size() && m_coveredTo[size_t(m_col) - 1] >= m_row)
        ++m_col;
    if (m_col > kMaxCols)
        return readError(
            ReadErrorCode::TooLarge, "html: a table of more than " + std::to_string(kMaxCols) + " columns");
    const int across = int(std::clamp(spanValue(colspan, 1), 1L, 1000L));
    const long down = std::min(spanValue(rowspan, 1), 65534L);
    if (down != 1) {
        const int lastRow = down == 0 ? INT_MAX : int(std::min<long>(m_row + down - 1, INT_MAX));
        const size_t end = size_t(std::min(m_col + across - 1, kMaxCols));
        if (m_coveredTo.size() < end)
            m_coveredTo.resize(end, 0);
        std::fill(m_coveredTo.begin() + (m_col - 1), m_coveredTo.begin() + long(end), lastRow);
    }
    m_cellOpen = true;
    m_cellDepth = depth;
    m_cellRow = m_row;
    m_cellCol = m_col;
    m_col += across;
    return {};
}

Expected<void> HtmlTable::endCell()
{
    if (!m_cellOpen)
        return {};
    m_cellOpen = false;
    std::string text = m_cellText.finish();
    if (text.empty())
        return {};
    if (m_cellCount >= kMaxSheetCells)
        return readError(ReadErrorCode::TooLarge,
            "html: a table of more than " + std::to_string(kMaxSheetCells) + " non-empty cells");
    if (!m_cells.set(m_cellRow, m_cellCol, std::move(text)))
        return tl::unexpected(m_cells.budgetError("html table"));
    ++m_cellCount;
    return {};
}

std::unique_ptr<Sheet> HtmlTable::takeSheet(const std::string& fallbackName)
{
    std::string name = m_caption.finish();
    std::replace(name.begin(), name.end(), '\n', ' ');
    return std::make_unique<NamedSheet>(name.empty() ? fallbackName : std::move(name), std::move(m_cells));
}

} // namespace tesvora::bank
