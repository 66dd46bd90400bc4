#include "xls/XlsGlobals.h"

#include <algorithm>
#include <map>

#include "Limits.h"
#include "xls/XlsRecords.h"

namespace tesvora::bank::xls {

namespace {

bool isGeneral(std::string_view code)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(code, std::string_view("general"), {}, lower);
}

// Records whose text depends on the code page, which may come later, are decoded at the end.
struct RawGlobals {
    int codePage = 1252;
    std::vector<Record> boundSheets;
    std::vector<Record> formats;
    std::vector<uint16_t> xfFormats;
};

void collect(RawGlobals& raw, Globals& globals, const Record& record, RecordReader& reader)
{
    switch (record.type) {
    case kCodePage:
        raw.codePage = u16(record.data, 0);
        break;
    case kDateMode:
        globals.date1904 = u16(record.data, 0) != 0;
        break;
    case kBoundSheet:
        raw.boundSheets.push_back(record);
        break;
    case kFormat:
        raw.formats.push_back(record);
        break;
    case kXf:
        raw.xfFormats.push_back(u16(record.data, 2));
        break;
    case kSst: {
        std::vector<std::string_view> segments { record.data };
        RecordReader peek = reader;
        for (Record next; peek.next(next) && next.type == kContinue; reader = peek)
            segments.push_back(next.data);
        globals.strings.index(std::move(segments));
        break;
    }
    }
}

// What numbers in each cell format show: a FORMAT record's code, else the built-in format's.
std::vector<int8_t> xfKinds(const RawGlobals& raw, const Globals& globals)
{
    std::map<uint16_t, int8_t> codes;
    for (const Record& format : raw.formats) {
        DateKind kind;
        const std::string code = recordText(format.data, 2, !globals.biff8, globals.biff8, *globals.codePage);
        // Some writers spell the general format in capitals, whose E is no era.
        const bool general = isGeneral(code);
        codes[u16(format.data, 0)] = !general && isDateFormatCode(code, &kind) ? int8_t(kind) : int8_t(-1);
    }
    std::vector<int8_t> kinds;
    kinds.reserve(raw.xfFormats.size());
    for (uint16_t id : raw.xfFormats) {
        DateKind kind;
        const auto code = codes.find(id);
        kinds.push_back(code != codes.end() ? code->second : isBuiltinDateFormat(id, &kind) ? int8_t(kind) : -1);
    }
    return kinds;
}

// BOUNDSHEET: substream offset, visibility, sheet type (0 a worksheet), then the name.
void listSheets(const RawGlobals& raw, Globals& globals)
{
    for (const Record& sheet : raw.boundSheets) {
        if (sheet.data.size() < 7 || uint8_t(sheet.data[5]) != 0)
            continue;
        globals.sheets.push_back(
            { recordText(sheet.data, 6, true, globals.biff8, *globals.codePage), u32(sheet.data, 0) });
    }
}

// The 8-bit texts of the workbook: its sheets' names and every LABEL and RSTRING record's text.
std::vector<std::string_view> eightBitTexts(std::string_view stream, const RawGlobals& raw)
{
    std::vector<std::string_view> texts;
    for (const Record& sheet : raw.boundSheets) {
        if (sheet.data.size() >= 7)
            texts.push_back(sheet.data.substr(7, uint8_t(sheet.data[6])));
    }
    RecordReader reader(stream, 0);
    for (Record record; reader.next(record);) {
        if ((record.type == kLabel || record.type == kRString) && record.data.size() >= 8)
            texts.push_back(record.data.substr(8, u16(record.data, 6)));
    }
    return texts;
}

// The code page of the workbook's 8-bit text: BIFF8 says each string's width itself. A BIFF5 code
// page no converter knows is most often a Chinese system's: GBK when every text reads as GBK,
// else Unsupported, naming the code page, rather than guessing a Western one.
Expected<int> textCodePage(std::string_view stream, const RawGlobals& raw, bool biff8)
{
    if (biff8)
        return 1200;
    if (CodePage::exists(raw.codePage))
        return raw.codePage;
    if (isGbk(eightBitTexts(stream, raw)))
        return 936;
    return readError(ReadErrorCode::Unsupported,
        "xls: text in code page " + std::to_string(raw.codePage) + ", which this reader does not know");
}

} // namespace

Expected<std::unique_ptr<Globals>> readGlobals(std::string_view stream)
{
    RecordReader reader(stream, 0);
    Record record;
    if (!reader.next(record) || record.type != kBof || record.data.size() < 4)
        return readError(ReadErrorCode::Corrupt, "xls: the workbook stream does not start with a BOF record");
    auto globals = std::make_unique<Globals>();
    const uint16_t version = u16(record.data, 0);
    globals->biff8 = version == 0x0600 || (version != 0x0500 && record.data.size() >= 16);
    RawGlobals raw;
    bool ended = false;
    while (!ended && reader.next(record)) {
        if (record.type == kFilePass)
            return readError(ReadErrorCode::Encrypted, "xls: FILEPASS record");
        ended = record.type == kEof;
        collect(raw, *globals, record, reader);
    }
    globals->end = reader.offset();
    if (!ended && reader.cut())
        return readError(ReadErrorCode::Corrupt, "xls: a record runs past the end of the workbook stream");
    if (raw.boundSheets.size() > size_t(kMaxSheets))
        return readError(ReadErrorCode::TooLarge, "xls: " + std::to_string(raw.boundSheets.size()) + " sheets");
    auto codePage = textCodePage(stream, raw, globals->biff8);
    if (!codePage)
        return tl::unexpected(codePage.error());
    globals->codePage = std::make_unique<CodePage>(*codePage);
    // BIFF8 keeps its text in UTF-16; older workbooks' text needs a converter from ICU's data.
    if (!globals->biff8 && !globals->codePage->isOpen())
        return readError(
            ReadErrorCode::Undecodable, "xls: ICU cannot open a converter for code page " + std::to_string(*codePage));
    globals->xfKinds = xfKinds(raw, *globals);
    listSheets(raw, *globals);
    return globals;
}

} // namespace tesvora::bank::xls
