#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Limits.h"
#include "ReadError.h"
#include "xls/XlsGlobals.h"
#include "xls/XlsRecords.h"

// The cell records of a worksheet substream: checking them, walking them, and their texts.
namespace tesvora::bank::xls {

// What a cell record holds; 0-based row and column.
struct CellRecord {
    uint16_t row = 0;
    uint16_t col = 0;
    size_t count = 0; // cells it holds (several for MULRK); 0 for a record that is no cell
    bool empty = false; // holds no text: an empty string, or a formula whose text comes next
    bool stringFollows = false; // a formula whose string result is the STRING record after it
};

// Reads `cell` from `record`; the reason when the record is damaged, else nullptr.
[[gnu::always_inline]] inline const char* parseCell(const Record& record, const Globals& globals, CellRecord& cell)
{
    const std::string_view data = record.data;
    size_t minimum = 10, count = 1;
    switch (record.type) {
    case kLabelSst:
    case kRk:
        break;
    case kLabel:
    case kRString:
    case kBoolErr:
        minimum = 8;
        break;
    case kNumber:
    case kFormula:
    case kFormula3:
    case kFormula4:
        minimum = 14;
        break;
    case kMulRk:
        minimum = 12, count = data.size() >= 12 ? (data.size() - 6) / 6 : 0;
        break;
    default:
        cell.count = 0;
        return nullptr;
    }
    if (data.size() < minimum)
        return "a cell record is cut short";
    cell = { u16(data, 0), u16(data, 2), count };
    if (cell.col + count > size_t(kMaxCols))
        return "a cell lies past the last column";
    if (record.type == kLabelSst) {
        const uint32_t string = u32(data, 6);
        if (string >= globals.strings.size())
            return "a cell names a shared string the table lacks";
        cell.empty = globals.strings.isEmpty(string);
    } else if (record.type == kLabel || record.type == kRString) {
        cell.empty = u16(data, 6) == 0;
    } else if (minimum == 14 && record.type != kNumber && u16(data, 12) == 0xFFFF && (data[6] == 0 || data[6] == 3)) {
        cell.stringFollows = data[6] == 0;
        cell.empty = true;
    }
    return nullptr;
}

// Walks the records [begin, end) of a worksheet substream, skipping charts inside it, until the
// worksheet's EOF; calls visit(record, cell) for each cell record, a formula's STRING record
// taking the formula's place, until it gives false. Gives where the walk stopped, or why the
// records are damaged.
template <typename Visit>
Expected<size_t> walkCells(std::string_view stream, size_t begin, size_t end, const Globals& globals, Visit visit)
{
    RecordReader reader(stream.substr(0, end), begin);
    Record record;
    int depth = 1;
    bool pending = false;
    CellRecord cell, pendingString;
    while (depth > 0 && reader.next(record)) {
        if (record.type == kBof || record.type == kEof) {
            depth += record.type == kBof ? 1 : -1;
            continue;
        }
        if (depth > 1)
            continue;
        if (record.type == kString && pending) {
            cell = pendingString;
            cell.empty = u16(record.data, 0) == 0, cell.stringFollows = false;
            pending = false;
        } else if (const char* damage = parseCell(record, globals, cell)) {
            return readError(ReadErrorCode::Corrupt, damage);
        } else if (cell.count == 0) {
            continue;
        }
        if (cell.stringFollows)
            pending = true, pendingString = cell;
        else if (record.type != kString)
            pending = false;
        if (!visit(record, cell))
            return reader.offset();
    }
    if (depth > 0 && reader.cut())
        return readError(ReadErrorCode::Corrupt, "a record runs past the end of the workbook stream");
    return reader.offset();
}

// A cell's 1-based column and where its text lies in the decoded row's buffer.
struct CellText {
    int col;
    uint32_t at;
    uint32_t size;
};

// Appends the cells of `record` to `cells`, their texts one after another to `text`; shared
// strings through `cache` when there is one.
void appendCells(const Record& record, const CellRecord& cell, const Book& book, std::vector<CellText>& cells,
    std::string& text, StringCache* cache = nullptr);

} // namespace tesvora::bank::xls
