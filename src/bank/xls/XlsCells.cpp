#include "xls/XlsCells.h"

#include <cstring>

#include "xls/XlsText.h"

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

// The text of `cell`, held in `record`, appended to `text`.
void appendText(const Record& record, const Book& book, std::string& text, StringCache* cache)
{
    const Globals& globals = *book.globals;
    const std::string_view data = record.data;
    switch (record.type) {
    case kLabelSst:
        if (cache)
            cache->appendText(globals.strings, u32(data, 6), text);
        else
            globals.strings.appendText(u32(data, 6), text);
        return;
    case kLabel:
    case kRString:
        text += recordText(data, 6, false, globals.biff8, *globals.codePage);
        return;
    case kNumber:
        text += globals.numberText(f64(data, 6), u16(data, 4));
        return;
    case kRk:
        text += globals.numberText(rkValue(u32(data, 6)), u16(data, 4));
        return;
    case kBoolErr:
        text += boolErrText(uint8_t(data[6]), data[7] != 0);
        return;
    case kString: {
        if (!globals.biff8) {
            text += recordText(data, 0, false, false, *globals.codePage);
            return;
        }
        const auto segments = stringSegments(book.stream, record.offset);
        TextCursor cursor(segments);
        std::u16string units;
        readUnicodeString(cursor, false, &units);
        appendUtf8(units, text);
        return;
    }
    }
    if (u16(data, 12) != 0xFFFF)
        text += globals.numberText(f64(data, 6), u16(data, 4));
    else if (data[6] == 1 || data[6] == 2)
        text += boolErrText(uint8_t(data[8]), data[6] == 2);
}

} // namespace

// Appends the cells of `record` to `cells`, their texts to `text`.
void appendCells(const Record& record, const CellRecord& cell, const Book& book, std::vector<CellText>& cells,
    std::string& text, StringCache* cache)
{
    if (cell.empty)
        return;
    if (record.type == kMulRk) {
        for (size_t i = 0; i < cell.count; ++i) {
            const size_t at = text.size();
            text += book.globals->numberText(rkValue(u32(record.data, 6 + 6 * i)), u16(record.data, 4 + 6 * i));
            cells.push_back({ cell.col + 1 + int(i), uint32_t(at), uint32_t(text.size() - at) });
        }
        return;
    }
    const size_t at = text.size();
    appendText(record, book, text, cache);
    cells.push_back({ cell.col + 1, uint32_t(at), uint32_t(text.size() - at) });
}

} // namespace tesvora::bank::xls
