#include "xls/XlsSheet.h"

#include <algorithm>

#include "Limits.h"

namespace tesvora::bank::xls {

namespace {

// RK: a number in 30 bits, either an integer or the high bits of a double, perhaps times 100.
double rkValue(uint32_t rk)
{
    double value = 0;
    if (rk & 2) {
        value = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

std::string errorText(uint8_t code)
{
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    default:
        return "#N/A";
    }
}

std::string boolErrText(uint8_t value, bool isError)
{
    return isError ? errorText(value) : value ? "TRUE" : "FALSE";
}

bool isFormula(uint16_t type)
{
    return type == kFormula || type == kFormula3 || type == kFormula4;
}

// The fewest bytes a cell record of `type` holds; 0 for records that are no cells.
size_t cellRecordSize(uint16_t type)
{
    switch (type) {
    case kLabelSst:
    case kRk:
        return 10;
    case kLabel:
    case kRString:
    case kBoolErr:
        return 8;
    case kNumber:
        return 14;
    case kMulRk:
        return 12;
    }
    return isFormula(type) ? 14 : 0;
}

// A STRING record's data and that of the CONTINUE records after it.
std::vector<std::string_view> stringSegments(std::string_view stream, size_t offset)
{
    RecordReader reader(stream, offset);
    Record record;
    std::vector<std::string_view> segments;
    while (reader.next(record) && (segments.empty() || record.type == kContinue))
        segments.push_back(record.data);
    return segments;
}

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
    return sheet;
}

// Walks the worksheet's substream; a chart inside it (BOF to its EOF) is skipped.
Expected<size_t> XlsSheet::findCells(size_t offset)
{
    const std::string_view stream = m_book->stream;
    RecordReader reader(stream, offset);
    Record record;
    if (offset > stream.size() || !reader.next(record) || record.type != kBof)
        return readError(ReadErrorCode::Corrupt, "no BOF record at offset " + std::to_string(offset));
    int depth = 1;
    std::optional<CellRef> pendingString;
    while (depth > 0 && reader.next(record)) {
        if (record.type == kBof || record.type == kEof) {
            depth += record.type == kBof ? 1 : -1;
        } else if (depth == 1) {
            if (auto added = addCell(record, pendingString); !added)
                return tl::unexpected(added.error());
        }
    }
    if (depth > 0 && reader.cut())
        return readError(ReadErrorCode::Corrupt, "a record runs past the end of the workbook stream");
    return reader.offset();
}

Expected<void> XlsSheet::addCell(const Record& record, std::optional<CellRef>& pendingString)
{
    const Globals& globals = *m_book->globals;
    const std::string_view data = record.data;
    if (record.type == kString && pendingString) {
        const CellRef cell { uint32_t(record.offset), pendingString->row, pendingString->col };
        pendingString.reset();
        return u16(data, 0) > 0 ? add(cell, 1) : Expected<void> {};
    }
    const size_t minimum = cellRecordSize(record.type);
    if (minimum == 0)
        return {};
    if (data.size() < minimum)
        return readError(ReadErrorCode::Corrupt, "cell record " + std::to_string(record.type) + " cut short");
    const uint16_t row = u16(data, 0), col = u16(data, 2);
    const size_t count = record.type == kMulRk ? (data.size() - 6) / 6 : 1;
    if (col + count > size_t(kMaxCols))
        return readError(ReadErrorCode::Corrupt, "cell past the last column");
    pendingString.reset();
    bool empty = false;
    if (record.type == kLabelSst) {
        const uint32_t string = u32(data, 6);
        if (string >= globals.strings.size())
            return readError(ReadErrorCode::Corrupt, "shared string " + std::to_string(string) + " missing");
        empty = globals.strings.isEmpty(string);
    } else if (record.type == kLabel || record.type == kRString) {
        empty = u16(data, 6) == 0;
    } else if (isFormula(record.type) && u16(data, 12) == 0xFFFF && (data[6] == 0 || data[6] == 3)) {
        if (data[6] == 0)
            pendingString = CellRef { 0, row, col }; // the text comes in the STRING record next
        empty = true;
    }
    if (empty)
        return {};
    return add({ uint32_t(record.offset), row, col }, count);
}

// Keeps a record of `count` cells in a row from cell.col on.
Expected<void> XlsSheet::add(const CellRef& cell, size_t count)
{
    m_cellCount += count;
    if (m_cellCount > kMaxSheetCells)
        return readError(ReadErrorCode::TooLarge, "more than " + std::to_string(kMaxSheetCells) + " cells");
    m_cells.push_back(cell);
    m_range.include(cell.row + 1, cell.row + 1, cell.col + 1, int(cell.col + count));
    return {};
}

// Orders the cells by row, keeping the stream's order within each row (a later record for the
// same cell wins when the row is decoded).
void XlsSheet::groupByRow()
{
    m_rowStart.assign(size_t(m_range.lastRow) + 1, 0);
    for (const CellRef& cell : m_cells)
        ++m_rowStart[cell.row + 1];
    for (size_t row = 1; row < m_rowStart.size(); ++row)
        m_rowStart[row] += m_rowStart[row - 1];
    if (std::is_sorted(m_cells.begin(), m_cells.end(), [](auto& a, auto& b) { return a.row < b.row; }))
        return;
    std::vector<CellRef> grouped(m_cells.size());
    std::vector<uint32_t> next(m_rowStart.begin(), m_rowStart.end() - 1);
    for (const CellRef& cell : m_cells)
        grouped[next[cell.row]++] = cell;
    m_cells = std::move(grouped);
}

void XlsSheet::decode(const CellRef& cell, std::vector<CellText>& out) const
{
    const Globals& globals = *m_book->globals;
    const std::string_view stream = m_book->stream;
    const uint16_t type = u16(stream, cell.offset);
    const std::string_view data = stream.substr(cell.offset + 4, u16(stream, cell.offset + 2));
    const int col = cell.col + 1;
    switch (type) {
    case kLabelSst:
        out.push_back({ col, globals.strings.text(u32(data, 6)) });
        return;
    case kLabel:
    case kRString:
        out.push_back({ col, recordText(data, 6, false, globals.biff8, *globals.codePage) });
        return;
    case kNumber:
        out.push_back({ col, globals.numberText(f64(data, 6), u16(data, 4)) });
        return;
    case kRk:
        out.push_back({ col, globals.numberText(rkValue(u32(data, 6)), u16(data, 4)) });
        return;
    case kMulRk:
        for (size_t i = 0; i < (data.size() - 6) / 6; ++i)
            out.push_back({ col + int(i), globals.numberText(rkValue(u32(data, 6 + 6 * i)), u16(data, 4 + 6 * i)) });
        return;
    case kBoolErr:
        out.push_back({ col, boolErrText(uint8_t(data[6]), data[7] != 0) });
        return;
    case kString: {
        const auto segments = stringSegments(stream, cell.offset);
        if (!globals.biff8) {
            out.push_back({ col, recordText(data, 0, false, false, *globals.codePage) });
            return;
        }
        TextCursor cursor(segments);
        std::u16string units;
        readUnicodeString(cursor, false, &units);
        out.push_back({ col, utf16ToUtf8(units) });
        return;
    }
    }
    if (u16(data, 12) != 0xFFFF)
        out.push_back({ col, globals.numberText(f64(data, 6), u16(data, 4)) });
    else if (data[6] == 1 || data[6] == 2)
        out.push_back({ col, boolErrText(uint8_t(data[8]), data[6] == 2) });
}

// The non-empty cells of 1-based `row`, by column; of two records for one cell the later wins.
const std::vector<XlsSheet::CellText>& XlsSheet::rowCells(int row) const
{
    if (row == m_cachedRow)
        return m_cachedCells;
    m_cachedRow = row;
    m_cachedCells.clear();
    if (row < 1 || size_t(row) >= m_rowStart.size())
        return m_cachedCells;
    for (uint32_t i = m_rowStart[size_t(row) - 1]; i < m_rowStart[size_t(row)]; ++i)
        decode(m_cells[i], m_cachedCells);
    std::stable_sort(m_cachedCells.begin(), m_cachedCells.end(), [](auto& a, auto& b) { return a.col < b.col; });
    auto last
        = std::unique(m_cachedCells.rbegin(), m_cachedCells.rend(), [](auto& a, auto& b) { return a.col == b.col; });
    m_cachedCells.erase(m_cachedCells.begin(), last.base());
    std::erase_if(m_cachedCells, [](const CellText& cell) { return cell.text.empty(); });
    return m_cachedCells;
}

std::string XlsSheet::cellText(int row, int col) const
{
    const auto& cells = rowCells(row);
    auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const CellText& c, int key) { return c.col < key; });
    return it != cells.end() && it->col == col ? it->text : std::string();
}

void XlsSheet::visitCells(const CellVisitor& visit) const
{
    for (int row = m_range.firstRow; !m_range.isEmpty() && row <= m_range.lastRow; ++row) {
        if (m_rowStart[size_t(row) - 1] == m_rowStart[size_t(row)])
            continue;
        for (const CellText& cell : rowCells(row))
            visit(row, cell.col, cell.text);
    }
}

Expected<std::vector<int>> XlsSheet::rowsWithContent(int fromRow, int toRow, int lastCol) const
{
    std::vector<int> rows;
    for (int row = std::max(fromRow, m_range.firstRow); !m_range.isEmpty() && row <= std::min(toRow, m_range.lastRow);
         ++row) {
        const auto begin = m_cells.begin() + m_rowStart[size_t(row) - 1],
                   end = m_cells.begin() + m_rowStart[size_t(row)];
        if (std::any_of(begin, end, [&](const CellRef& cell) { return cell.col < lastCol; }))
            rows.push_back(row);
    }
    return rows;
}

} // namespace tesvora::bank::xls
