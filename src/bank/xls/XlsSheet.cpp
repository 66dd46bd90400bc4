#include "xls/XlsSheet.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "Limits.h"
#include "common/TextBudget.h"

namespace tesvora::bank::xls {

namespace {

// The runs holding text, and the used range they give.
struct Gathered {
    std::vector<XlsSheet::RowRun>& runs;
    int firstRow = kMaxRows, lastRow = 0, firstCol = kMaxCols, lastCol = 0;

    // Takes `run`, whose cells end before 0-based column `runLastCol`, when it holds text.
    [[gnu::noinline]] void take(XlsSheet::RowRun run, int runLastCol)
    {
        if (run.firstCol == kMaxCols)
            return;
        runs.push_back(run);
        firstRow = std::min(firstRow, run.row + 1), lastRow = std::max(lastRow, run.row + 1);
        firstCol = std::min(firstCol, run.firstCol + 1), lastCol = std::max(lastCol, runLastCol);
    }
};

// Gathers the runs of records of one row as findCells meets the cells. Its own state is not
// shared with the calls of `take`, so that it stays in registers over the walk.
class RunFinder {
public:
    explicit RunFinder(Gathered& gathered)
        : m_gathered(gathered)
    {
    }

    // Takes `record`, holding `count` cells from 0-based `row`, `col`, none with text when `empty`;
    // `text` bounds the bytes of a shared string it names.
    [[gnu::always_inline]] void add(
        const Record& record, uint16_t row, uint16_t col, size_t count, bool empty, size_t text = 0)
    {
        if (m_run.row != row || !m_open) {
            if (m_open)
                m_gathered.take(m_run, int(m_runLastCol));
            m_run = { uint32_t(record.offset), 0, row, uint16_t(kMaxCols) }, m_runLastCol = 0, m_open = true;
        }
        m_run.end = uint32_t(record.offset + 4 + record.data.size());
        if (empty)
            return;
        // The count is checked at the end: cells cost no memory here, and the records bound them.
        m_cells += count;
        m_textBound += text;
        m_run.firstCol = std::min(m_run.firstCol, col);
        m_runLastCol = std::max(m_runLastCol, uint32_t(col + count));
    }

    // Takes the 10-byte LABELSST and RK records of the current row that lie from `at` on, most of
    // a bank's records, in a loop of their own; gives where the first record it leaves starts.
    // It leaves a damaged one to the general path, which tells why.
    [[gnu::always_inline]] size_t addSameRow(
        std::string_view stream, size_t at, const SharedStrings& strings, size_t stringCount)
    {
        constexpr uint32_t kShortLabelSst = 10u << 16 | kLabelSst, kShortRk = 10u << 16 | kRk;
        for (; at + 14 <= stream.size(); at += 14) {
            uint32_t header;
            uint16_t rowCol[2];
            std::memcpy(&header, stream.data() + at, sizeof header);
            std::memcpy(rowCol, stream.data() + at + 4, sizeof rowCol);
            if ((header != kShortLabelSst && header != kShortRk) || rowCol[0] != m_run.row || rowCol[1] >= kMaxCols)
                break;
            const uint32_t string = u32(stream, at + 10);
            if (header == kShortLabelSst && string >= stringCount)
                break;
            m_run.end = uint32_t(at + 14);
            const size_t text = header == kShortLabelSst ? strings.sizeBound(string) : 1;
            if (text == 0)
                continue;
            ++m_cells;
            m_textBound += header == kShortLabelSst ? text : 0;
            m_run.firstCol = std::min(m_run.firstCol, rowCol[1]);
            m_runLastCol = std::max(m_runLastCol, uint32_t(rowCol[1] + 1));
        }
        return at;
    }

    // The used range, once the last run is taken; nothing past kMaxSheetCells cells.
    std::optional<UsedRange> finish()
    {
        if (m_open)
            m_gathered.take(m_run, int(m_runLastCol));
        if (m_cells > kMaxSheetCells)
            return std::nullopt;
        const Gathered& g = m_gathered;
        return g.lastRow > 0 ? UsedRange { g.firstRow, g.lastRow, g.firstCol, g.lastCol } : UsedRange {};
    }

    // No fewer bytes than the shared strings the cells name take in UTF-8, a string counted once
    // per cell naming it.
    size_t textBound() const { return m_textBound; }

private:
    Gathered& m_gathered;
    XlsSheet::RowRun m_run {};
    bool m_open = false;
    uint32_t m_runLastCol = 0;
    size_t m_cells = 0;
    size_t m_textBound = 0;
};

} // namespace

Expected<std::unique_ptr<XlsSheet>> XlsSheet::open(std::shared_ptr<const Book> book, size_t index, size_t& from)
{
    const SheetEntry& entry = book->globals->sheets[index];
    std::unique_ptr<XlsSheet> sheet(new XlsSheet(book, entry.name));
    if (entry.offset < from)
        return readError(ReadErrorCode::Corrupt, "xls: sheet " + entry.name + " shares records with another");
    auto end = sheet->findCells(entry.offset);
    if (!end)
        return tl::unexpected(ReadError { end.error().code, "xls: sheet " + entry.name + ": " + end.error().detail });
    from = *end;
    sheet->groupByRow();
    if (auto checked = sheet->checkTextBudget(); !checked)
        return tl::unexpected(checked.error());
    return sheet;
}

// Checks every cell record and notes the runs of records of one row, and the used range. The
// same walk as walkCells, written out: it is most of the time a press takes.
Expected<size_t> XlsSheet::findCells(size_t offset)
{
    const std::string_view stream = m_book->stream;
    const Globals& globals = *m_book->globals;
    RecordReader reader(stream, offset);
    Record record;
    if (offset > stream.size() || !reader.next(record) || record.type != kBof)
        return readError(ReadErrorCode::Corrupt, "no BOF record at offset " + std::to_string(offset));
    Gathered gathered { m_runs };
    RunFinder finder(gathered);
    const SharedStrings& strings = globals.strings;
    const size_t stringCount = strings.size();
    int depth = 1;
    bool pending = false;
    CellRecord cell, pendingString;
    while (depth > 0 && reader.next(record)) {
        // The commonest cells, one each, taken here when whole; the general path below gives
        // the reason for a damaged one.
        const bool sst = record.type == kLabelSst;
        if ((sst || record.type == kRk || record.type == kNumber) && depth == 1
            && record.data.size() >= (record.type == kNumber ? 14u : 10u)) {
            uint16_t rowCol[2];
            std::memcpy(rowCol, record.data.data(), sizeof rowCol);
            const uint32_t string = sst ? u32(record.data, 6) : 0;
            if (rowCol[1] < kMaxCols && (!sst || string < stringCount)) {
                const size_t text = sst ? strings.sizeBound(string) : 0;
                finder.add(record, rowCol[0], rowCol[1], 1, sst && text == 0, text);
                pending = false;
                if (record.type != kNumber)
                    reader = RecordReader(stream, finder.addSameRow(stream, reader.offset(), strings, stringCount));
                continue;
            }
        }
        switch (record.type) {
        case kBof:
            ++depth;
            continue;
        case kEof:
            --depth;
            continue;
        case kLabelSst:
        case kRk:
        case kNumber:
        case kString:
        case kLabel:
        case kRString:
        case kBoolErr:
        case kFormula:
        case kFormula3:
        case kFormula4:
        case kMulRk:
            break;
        default: // rows, column widths and the like: most records that are no cell
            continue;
        }
        if (depth > 1)
            continue;
        if (record.type == kString) {
            if (!pending)
                continue;
            cell = pendingString;
            cell.empty = u16(record.data, 0) == 0, cell.stringFollows = false;
        } else if (const char* damage = parseCell(record, globals, cell)) {
            return readError(ReadErrorCode::Corrupt, damage);
        } else if (cell.count == 0) {
            continue;
        }
        pending = cell.stringFollows;
        pendingString = cell;
        const size_t text = record.type == kLabelSst ? strings.sizeBound(u32(record.data, 6)) : 0;
        finder.add(record, cell.row, cell.col, cell.count, cell.empty, text);
    }
    if (depth > 0 && reader.cut())
        return readError(ReadErrorCode::Corrupt, "a record runs past the end of the workbook stream");
    const auto range = finder.finish();
    if (!range)
        return readError(ReadErrorCode::TooLarge, "more than " + std::to_string(kMaxSheetCells) + " cells");
    m_range = *range;
    m_textBound = finder.textBound();
    return reader.offset();
}

// Counts the shared strings' text exactly, each string decoded once, when their bound passes
// kMaxSheetTextBytes: a few cells naming one long string many times are refused before any row is made.
Expected<void> XlsSheet::checkTextBudget() const
{
    if (m_textBound <= kMaxSheetTextBytes)
        return {};
    const SharedStrings& strings = m_book->globals->strings;
    std::vector<uint32_t> sizes(strings.size(), UINT32_MAX);
    TextBudget budget;
    for (const RowRun& run : m_runs) {
        (void)walkCells(
            m_book->stream, run.begin, run.end, *m_book->globals, [&](const Record& record, const CellRecord&) {
                if (record.type != kLabelSst)
                    return true;
                uint32_t& size = sizes[u32(record.data, 6)];
                if (size == UINT32_MAX)
                    size = uint32_t(strings.text(u32(record.data, 6)).size());
                return budget.take(size);
            });
        if (budget.spent())
            return tl::unexpected(budget.error("xls: sheet " + m_name));
    }
    return {};
}

// Orders the runs by row, keeping the stream's order within each row (a later record for the
// same cell wins when the row is decoded).
void XlsSheet::groupByRow()
{
    m_rowStart.assign(size_t(m_range.lastRow) + 1, 0);
    for (const RowRun& run : m_runs)
        ++m_rowStart[run.row + 1];
    for (size_t row = 1; row < m_rowStart.size(); ++row)
        m_rowStart[row] += m_rowStart[row - 1];
    if (std::is_sorted(m_runs.begin(), m_runs.end(), [](auto& a, auto& b) { return a.row < b.row; }))
        return;
    std::vector<RowRun> grouped(m_runs.size());
    std::vector<uint32_t> next(m_rowStart.begin(), m_rowStart.end() - 1);
    for (const RowRun& run : m_runs)
        grouped[next[run.row]++] = run;
    m_runs = std::move(grouped);
}

// The non-empty cells of 1-based `row`, by column; of two records for one cell the later wins.
const std::vector<CellText>& XlsSheet::rowCells(int row, StringCache* cache) const
{
    if (row == m_cachedRow)
        return m_cachedCells;
    m_cachedRow = row;
    m_cachedCells.clear();
    m_cachedText.clear();
    if (row < 1 || size_t(row) >= m_rowStart.size())
        return m_cachedCells;
    for (uint32_t i = m_rowStart[size_t(row) - 1]; i < m_rowStart[size_t(row)]; ++i) {
        // The records were checked on opening; walking them again cannot fail.
        (void)walkCells(m_book->stream, m_runs[i].begin, m_runs[i].end, *m_book->globals,
            [&](const Record& record, const CellRecord& cell) {
                appendCells(record, cell, *m_book, m_cachedCells, m_cachedText, cache);
                return true;
            });
    }
    const auto byColumn = [](const CellText& a, const CellText& b) { return a.col < b.col; };
    if (!std::is_sorted(m_cachedCells.begin(), m_cachedCells.end(), byColumn))
        std::stable_sort(m_cachedCells.begin(), m_cachedCells.end(), byColumn);
    auto last
        = std::unique(m_cachedCells.rbegin(), m_cachedCells.rend(), [](auto& a, auto& b) { return a.col == b.col; });
    m_cachedCells.erase(m_cachedCells.begin(), last.base());
    std::erase_if(m_cachedCells, [](const CellText& cell) { return cell.size == 0; });
    return m_cachedCells;
}

std::string XlsSheet::cellText(int row, int col) const
{
    const auto& cells = rowCells(row);
    auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const CellText& c, int key) { return c.col < key; });
    return it != cells.end() && it->col == col ? m_cachedText.substr(it->at, it->size) : std::string();
}

void XlsSheet::visitCells(const CellVisitor& visit) const
{
    std::string text; // one string for every cell, so that visiting allocates nothing once it is long enough
    StringCache strings; // for this visit only: a press reading a hundred rows does without
    for (int row = m_range.firstRow; !m_range.isEmpty() && row <= m_range.lastRow; ++row) {
        if (m_rowStart[size_t(row) - 1] == m_rowStart[size_t(row)])
            continue;
        for (const CellText& cell : rowCells(row, &strings)) {
            text.assign(m_cachedText, cell.at, cell.size);
            visit(row, cell.col, text);
        }
    }
}

Expected<std::vector<int>> XlsSheet::rowsWithContent(int fromRow, int toRow, int lastCol) const
{
    std::vector<int> rows;
    for (int row = std::max(fromRow, m_range.firstRow); !m_range.isEmpty() && row <= std::min(toRow, m_range.lastRow);
         ++row) {
        const auto begin = m_runs.begin() + m_rowStart[size_t(row) - 1], end = m_runs.begin() + m_rowStart[size_t(row)];
        if (std::any_of(begin, end, [&](const RowRun& run) { return run.firstCol < lastCol; }))
            rows.push_back(row);
    }
    return rows;
}

} // namespace tesvora::bank::xls
